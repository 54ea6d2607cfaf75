#include "widgets/PhoneBox.h"

#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using qel::widgets::KeepPhoneWhole;
using Kind = qel::test::ScriptedPrompts::Kind;

namespace {

// A box of a stored phone field of 20 characters.
struct PhoneBoxTest : ::testing::Test {
    PhoneBoxTest()
    {
        box.setMaxLength(20);
        box.setWindowTitle(QStringLiteral("Phones"));
        KeepPhoneWhole(&box);
    }
    qel::test::ScriptedPrompts prompts;
    QLineEdit box;
};

} // namespace

TEST_F(PhoneBoxTest, ANumberTypedKeyByKeyIsKeptWholeInTheStoredForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"(217) 555-1234", "217-555-1234"},
        {"217.555.1234", "217-555-1234"},
        {"2175551234", "217-555-1234"},
        {"1-217-555-1234", "217-555-1234"},
        {"555-1234", "555-1234"},
        {"+44 20 7946 0958", "+44 20 7946 0958"},
        {"+1 416 555 0199", "+1 416 555 0199"},
        {"020 7946 0958", "020 7946 0958"},
        {"217-555-1234 x12", "217-555-1234 x12"},
        // Longer than the field as typed, not as stored.
        {"(217) 555-1234 ext. 12", "217-555-1234 ext. 12"},
        // Longer in the program's form too: its extension is written short, every digit kept.
        {"(217) 555-1234 ext. 123", "217-555-1234 x123"},
        {"+44 20 7946 0958 ext 22", "+44 20 7946 0958 x22"},
        {"1 (217) 555 - 1234", "217-555-1234"},
    };
    for (const auto& [typed, kept] : cases) {
        SCOPED_TRACE(typed);
        box.clear();
        qel::test::typeInto(&box, QString::fromLatin1(typed));
        EXPECT_EQ(box.text(), QLatin1String(kept));
    }
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}

TEST_F(PhoneBoxTest, ANumberLongerThanTheBoxIsRefusedAloudNeverCutUnseen)
{
    // Typed: the key past the box's width is refused and said; what was typed before it stays, and
    // the refusal says so: a number cut short is never stored unseen.
    qel::test::typeInto(&box, QStringLiteral("+44 20 7946 0958 x123"));
    EXPECT_EQ(box.text(), QStringLiteral("+44 20 7946 0958 x12"));
    ASSERT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("'+44 20 7946 0958 x123' does not fit in the phone box: it holds at most 20 characters.\r"
                                                 "The box keeps '+44 20 7946 0958 x12', and that is what is stored unless you mend it."));
    EXPECT_TRUE(prompts.shown(Kind::Error).back().refusal);

    // Pasted over the whole text: none of it is taken.
    box.setText(QStringLiteral("555-1234"));
    box.selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("(217) 555-1234 ext 22013344"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("555-1234"));
    EXPECT_EQ(prompts.count(Kind::Error), 2);
    EXPECT_TRUE(prompts.lastText().endsWith(QStringLiteral("\rThe box keeps '555-1234', and that is what is stored unless you mend it.")))
        << qPrintable(prompts.lastText());

    // A number longer than its field in its shortest stored form too: the message shows that form.
    box.clear();
    qel::test::typeInto(&box, QStringLiteral("(217) 555-1234 ext. 1234567"));
    EXPECT_EQ(box.text(), QStringLiteral("217-555-1234 x123456"));
    EXPECT_EQ(prompts.count(Kind::Error), 3);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("'(217) 555-1234 ext. 1234567' does not fit in the phone box: it is stored as "
                                                 "'217-555-1234 x1234567', and the box holds at most 20 characters.\r"
                                                 "The box keeps '217-555-1234 x123456', and that is what is stored unless you mend it."));

    // A paste that fits is taken as it is.
    QGuiApplication::clipboard()->setText(QStringLiteral("+1 416 555 0199"));
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("+1 416 555 0199"));
    EXPECT_EQ(prompts.count(Kind::Error), 3);
}

TEST_F(PhoneBoxTest, ANumberOnlyPassedThroughStaysAsItWasStored)
{
    box.setText(QStringLiteral("(217) 555-1234"));
    qel::test::focusIn(&box);
    qel::test::focusOut(&box);
    EXPECT_EQ(box.text(), QStringLiteral("(217) 555-1234"));

    // A box that may not be changed is left alone, keys and all.
    box.setReadOnly(true);
    qel::test::typeInto(&box, QStringLiteral("2175551234 and more and more"));
    EXPECT_EQ(box.text(), QStringLiteral("(217) 555-1234"));
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}
