#include "platform/ui/OpeningKeys.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <iterator>
#include <vector>

using qel::ui::OpeningKeys;

namespace {

constexpr quintptr Opening = 77;   // the window being opened
constexpr quintptr MainWindow = 5; // the window under it, which the keyboard still types into

// A key as the windowing system gives it: its code, pressed or released, the window it was typed
// into, and whether a client (the program) sent it.
QByteArray key(uint8_t code, bool press, quintptr window, bool sent = false)
{
    xcb_key_press_event_t event{};
    event.response_type = uint8_t((press ? XCB_KEY_PRESS : XCB_KEY_RELEASE) | (sent ? 0x80 : 0));
    event.detail = code;
    event.event = xcb_window_t(window);
    event.child = 9;
    return QByteArray(reinterpret_cast<const char*>(&event), sizeof event);
}

struct Sent {
    uint8_t code;
    bool press;
    quintptr window;
};

class OpeningKeysTest : public ::testing::Test {
protected:
    // Whether the filter took the key from the program.
    bool type(const QByteArray& event)
    {
        QByteArray copy = event;
        return keys.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), copy.data(), nullptr);
    }
    void activate()
    {
        QEvent active(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &active);
    }
    // What the filter sent, as the codes pressed and released, each to the window it went to.
    std::vector<Sent> sent;
    QDialog window;
    OpeningKeys keys{window, Opening, [this](const QByteArray& event, quintptr to) {
                         const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(event.constData());
                         EXPECT_EQ(k->event, to);
                         EXPECT_EQ(k->child, XCB_NONE);
                         sent.push_back({k->detail, (k->response_type & 0x7f) == XCB_KEY_PRESS, to});
                     }};
};

// "Bn" typed into the window under the opening one is held (the program would lose it there), then
// sent to the window once it is active, in order; a key typed meanwhile follows them, and once they
// are back the keys go as ever.
TEST_F(OpeningKeysTest, KeysTypedWhileAWindowOpensLandInItInTheirOrder)
{
    const struct {
        uint8_t code;
        bool press;
    } typed[] = {{56, true}, {56, false}, {57, true}, {57, false}};
    for (const auto& k : typed)
        EXPECT_TRUE(type(key(k.code, k.press, MainWindow))) << "held";
    EXPECT_TRUE(sent.empty()) << "nothing sent before the window is active";
    EXPECT_TRUE(type(key(10, true, 123))) << "typed into another window under it: held as well";

    activate();
    ASSERT_EQ(sent.size(), 5u);
    const uint8_t order[] = {56, 56, 57, 57, 10};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].code, order[i]) << i;
        EXPECT_EQ(sent[i].window, Opening) << i;
    }
    EXPECT_TRUE(sent[0].press);
    EXPECT_FALSE(sent[1].press);

    // A key typed into the window before those sent are back: after them.
    EXPECT_TRUE(type(key(58, true, Opening)));
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent.back().code, 58);
    for (const uint8_t code : {56, 56, 57, 57, 10, 58})
        EXPECT_FALSE(type(key(code, true, Opening, true))) << "the program takes what was sent, in its turn";
    EXPECT_FALSE(type(key(59, true, Opening))) << "then keys go as ever";
    EXPECT_EQ(sent.size(), 6u);
}

// The keyboard types into the opening window a little before the program is told it is active:
// "Ba" typed under it and "ker" into it land as "Baker", never "kerBa". With nothing held, such a
// key goes to it at once.
TEST_F(OpeningKeysTest, KeysTypedIntoTheWindowBeforeItIsActiveFollowThoseHeld)
{
    EXPECT_TRUE(type(key(56, true, MainWindow)));
    EXPECT_TRUE(type(key(56, false, MainWindow)));
    for (const uint8_t code : {45, 26, 27})
        EXPECT_TRUE(type(key(code, true, Opening))) << int(code) << ": held behind the keys typed before it";
    EXPECT_TRUE(sent.empty());

    activate();
    const uint8_t order[] = {56, 56, 45, 26, 27};
    ASSERT_EQ(sent.size(), std::size(order));
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].code, order[i]) << i;
        EXPECT_EQ(sent[i].window, Opening) << i;
    }
}

// Keys typed into the opening window itself, or a message box it shows meanwhile, go there at once;
// anything else than a key passes; keys held for a window that closes before it is active are
// dropped.
TEST_F(OpeningKeysTest, WhatIsNotTypedUnderTheWindowPassesAndAWindowClosedDropsItsKeys)
{
    EXPECT_FALSE(type(key(56, true, Opening)));
    xcb_generic_event_t expose{};
    expose.response_type = XCB_EXPOSE;
    EXPECT_FALSE(keys.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &expose, nullptr));
    QByteArray other = key(56, true, MainWindow);
    EXPECT_FALSE(keys.nativeEventFilter(QByteArrayLiteral("windows_generic_MSG"), other.data(), nullptr));

    QDialog box;
    box.setModal(true);
    box.show();
    ASSERT_NE(box.windowHandle(), nullptr);
    EXPECT_FALSE(type(key(36, true, quintptr(box.windowHandle()->winId())))) << "Enter for the message box";
    box.hide();

    EXPECT_TRUE(type(key(57, true, MainWindow)));
    window.show();
    window.hide();
    activate();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(type(key(57, true, MainWindow))) << "nothing held once the window is gone";
}

} // namespace
