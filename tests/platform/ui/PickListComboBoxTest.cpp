/*
 * Drives a PickListComboBox with hand-sent focus events and key clicks, then checks how it handles
 * typing, completion, the width of its popup and Tab. Each test fills a box from Statuses and puts
 * focus into it, either directly or through a FocusRow of line edits placed around it. It then
 * types into the box's line edit or its open list view and reads currentText, the caret or the
 * focus. The typing cases run as a parameterized suite, so each entry reason and starting text is
 * reported under its own name.
 */
#include "platform/ui/PickListComboBox.h"

#include "support/FocusRow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using qel::ui::PickListComboBox;

namespace {

// The items every test loads. They include an empty entry, "In" starts only "Inactive Member",
// "Non" starts only "Non-Member Non-Attender", and that last item is the longest, which the width
// test measures.
const QStringList Statuses = {"Unknown/Undefined", "", "Active Member", "Inactive Member", "Homebound",
                              "Non-Member Non-Attender"};

// Delivers FocusIn straight to the box with the chosen reason, so no shown window or real focus
// change is needed. sendEvent runs synchronously, so the event can live on the stack.
void focusInto(QWidget* box, Qt::FocusReason reason)
{
    QFocusEvent e(QEvent::FocusIn, reason);
    QApplication::sendEvent(box, &e);
}

// One typing scenario: name becomes the test's suffix, before is the starting edit text, entry is
// the focus reason, typed is the keys sent, and text is the expected currentText.
struct TypingCase {
    const char* name;
    const char* before;
    Qt::FocusReason entry;
    const char* typed;
    const char* text; // the box's text afterwards
};

class PickListTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(PickListTyping, TypingReplacesTheTextAndCompletesFromTheList)
{
    const TypingCase& c = GetParam();
    PickListComboBox box;
    box.addItems(Statuses);
    box.setEditText(QString::fromLatin1(c.before));
    // If entering did not replace the text, "In" typed at position 8 of "Active Member" would land
    // after "Active M" and give "Active MInember". In "Unknown/Undefined" the same position falls
    // just after the slash.
    box.lineEdit()->setCursorPosition(8); // where a click in the middle leaves the caret
    focusInto(&box, c.entry);
    QTest::keyClicks(box.lineEdit(), QString::fromLatin1(c.typed));
    EXPECT_EQ(box.currentText(), QString::fromLatin1(c.text));
}

// The cases cover mouse and Tab entry, case-insensitive completion ("home" and "homebound" both
// become "Homebound"), and text that matches no item, which is kept as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickListTyping,
    ::testing::Values(TypingCase{"clickedIn", "Active Member", Qt::MouseFocusReason, "In", "Inactive Member"},
                      TypingCase{"tabbedIn", "Active Member", Qt::TabFocusReason, "In", "Inactive Member"},
                      TypingCase{"lowerCase", "Unknown/Undefined", Qt::TabFocusReason, "home", "Homebound"},
                      TypingCase{"wholeItem", "", Qt::TabFocusReason, "homebound", "Homebound"},
                      TypingCase{"notInTheList", "Active Member", Qt::TabFocusReason, "Visitor", "Visitor"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Non" completes to the whole item. One Backspace then removes the completed tail rather than a
// typed letter, leaving exactly "Non".
TEST(PickListComboBoxTest, BackspaceTakesTheCompletionBack)
{
    PickListComboBox box;
    box.addItems(Statuses);
    focusInto(&box, Qt::TabFocusReason);
    QTest::keyClicks(box.lineEdit(), QStringLiteral("Non"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Non-Member Non-Attender"));
    QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(box.currentText(), QStringLiteral("Non"));
}

TEST(PickListComboBoxTest, TheListIsWideEnoughForItsLongestItem)
{
    QWidget window;
    auto* box = new PickListComboBox(&window);
    box->addItems(Statuses);
    // A fixed width of 60 pixels and a minimum contents length of 5 keep the box far narrower than
    // its longest item. The popup's viewport must still be wider than that item's advance in the
    // view's own font.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(5);
    box->setFixedWidth(60);
    window.show();
    box->showPopup();
    const int longest = box->view()->fontMetrics().horizontalAdvance(QStringLiteral("Non-Member Non-Attender"));
    EXPECT_GT(box->view()->viewport()->width(), longest);
    box->hidePopup();
}

TEST(PickListComboBoxTest, TabClosesAnOpenListKeepsTheTextAndMovesOn)
{
    auto* box = new PickListComboBox;
    box->addItems(Statuses);
    // FocusRow places line edits before and after the box. The focus checks below mean nothing
    // unless the row is active, so a failure here stops the test.
    qel::test::FocusRow row(box);
    ASSERT_TRUE(row.active);
    QLineEdit* before = row.before;
    QLineEdit* after = row.after;

    // Runs the same check forward and backward, pairing each key with the line edit that should
    // receive focus.
    for (const auto& [key, to] : {std::pair{Qt::Key_Tab, after}, std::pair{Qt::Key_Backtab, before}}) {
        box->setEditText(QStringLiteral("Homebound"));
        box->setFocus(key == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        box->showPopup();
        ASSERT_TRUE(box->view()->isVisible());
        // The highlight moves but "Homebound" is still expected afterwards, so moving in the list
        // alone must not change the text.
        QTest::keyClick(box->view(), Qt::Key_Down); // moving in the list chooses nothing yet
        QTest::keyClick(box->view(), key);
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_TRUE(to->hasFocus()) << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        EXPECT_EQ(box->currentText(), QStringLiteral("Homebound"));
        EXPECT_EQ(box->lineEdit()->cursorPosition(), 0) << "a box left reads from its start";
    }

    // Typed with the list down, the text goes into the box and is kept.
    box->setFocus(Qt::TabFocusReason);
    box->showPopup();
    // Letters sent to the list view reach the box's text, complete case-insensitively ("act" gives
    // "Active Member"), and survive the Tab that closes the list.
    QTest::keyClicks(box->view(), QStringLiteral("act"));
    QTest::keyClick(box->view(), Qt::Key_Tab);
    EXPECT_EQ(box->currentText(), QStringLiteral("Active Member"));
    EXPECT_TRUE(after->hasFocus());
}

} // namespace
