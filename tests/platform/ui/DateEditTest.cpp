/*
 * Checks how DateEdit takes a typed date when the focus leaves it, using a table of typed texts.
 * Each row gives the date and text expected afterwards and, for a refusal, a piece of the error
 * message. ScriptedPrompts records the prompts raised meanwhile. A QSignalSpy on dateEdited tells
 * whether the change counted as the user's. Further tests cover commit() on text without a year,
 * where the calendar pop-up opens and what a pick does, and whether Tab moves the focus on or
 * keeps it after a refusal.
 */
#include "platform/ui/DateEdit.h"

#include "support/FocusRow.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using qel::test::ScriptedPrompts;
using qel::ui::DateEdit;

namespace {

// Sends a Tab-reason FocusOut straight to the widget, so the box reacts as if the user tabbed
// away, without another widget taking the focus or the window being active.
void leave(QWidget* box)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &e);
}

// One row of the table. A null QDate means an empty box, and a null shown or refusal pointer skips
// that check.
struct DateEntryCase {
    const char* name;
    QDate before;       // the box's date before typing (null: empty)
    const char* typed;  // typed over the whole text
    QDate after;        // the box's date after leaving it
    const char* shown;  // the text after leaving (nullptr: not checked)
    const char* refusal; // part of the message, or nullptr when taken
};

class DateEntry : public ::testing::TestWithParam<DateEntryCase> {};

// A secretary types a date into the box and leaves it with Tab.
TEST_P(DateEntry, TakesShortDatesTypedInFullAndRefusesImpossibleOnes)
{
    const DateEntryCase& c = GetParam();
    ScriptedPrompts prompts;
    DateEdit box;
    box.setDisplayFormat(QStringLiteral("M/d/yyyy"));
    box.setDate(c.before);
    QSignalSpy edited(&box, &DateEdit::dateEdited);

    // Selecting all first makes the keystrokes replace the whole text, including the text that
    // setDate put there for a stored date.
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), QString::fromLatin1(c.typed));
    // keyClicks with an empty string types nothing, so in the "emptied" case the Delete key is
    // what clears the selected text.
    if (QString::fromLatin1(c.typed).isEmpty())
        QTest::keyClick(box.lineEdit(), Qt::Key_Delete);
    leave(box.lineEdit());

    EXPECT_EQ(box.date(), c.after);
    if (c.shown) {
        EXPECT_EQ(box.lineEdit()->text(), QString::fromLatin1(c.shown));
    }
    // A refusal must raise exactly one error prompt and no dateEdited. The date stays as c.after,
    // which for every refusal row equals c.before.
    if (c.refusal) {
        ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
        EXPECT_TRUE(prompts.lastText().contains(QString::fromLatin1(c.refusal))) << qPrintable(prompts.lastText());
        EXPECT_EQ(edited.count(), 0);
    } else {
        EXPECT_EQ(prompts.shown().size(), 0U);
        // dateEdited fires once only when the date really changed, so "unchanged", which retypes
        // 1/15/1970 over Stored, expects no signal.
        EXPECT_EQ(edited.count(), c.after == c.before ? 0 : 1);
    }
}

const QDate Stored(1970, 1, 15);
// Read once, when the case table is built, for the "noYear" row.
const int ThisYear = QDate::currentDate().year();

// Two-digit years split at 50: "50" reads as 1950, "49" as 2049 and "70" as 1970. A refused text
// stays on show as typed. "3/15/3151" lies outside the range the message names, and "3/15/197" is
// refused with the example form. The last lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateEntry,
    ::testing::Values(
        DateEntryCase{"full", {}, "3/15/1970", {1970, 3, 15}, "3/15/1970", nullptr},
        DateEntryCase{"leadingZeros", {}, "03/15/1970", {1970, 3, 15}, "3/15/1970", nullptr},
        DateEntryCase{"overAStoredDate", Stored, "3/15/1970", {1970, 3, 15}, "3/15/1970", nullptr},
        DateEntryCase{"dashes", {}, "3-15-1970", {1970, 3, 15}, "3/15/1970", nullptr},
        DateEntryCase{"blanksAround", {}, " 3/15/1970 ", {1970, 3, 15}, "3/15/1970", nullptr},
        DateEntryCase{"twoDigitYear50", {}, "3/15/50", {1950, 3, 15}, "3/15/1950", nullptr},
        DateEntryCase{"twoDigitYear49", {}, "3/15/49", {2049, 3, 15}, "3/15/2049", nullptr},
        DateEntryCase{"twoDigitYear70", {}, "3/15/70", {1970, 3, 15}, "3/15/1970", nullptr},
        DateEntryCase{"digitsOnly", {}, "03151970", {1970, 3, 15}, "3/15/1970", nullptr},
        DateEntryCase{"noYear", {}, "3/15", {ThisYear, 3, 15}, nullptr, nullptr},
        DateEntryCase{"leapDay", {}, "2/29/2024", {2024, 2, 29}, "2/29/2024", nullptr},
        DateEntryCase{"emptied", Stored, "", {}, "", nullptr},
        DateEntryCase{"unchanged", Stored, "1/15/1970", Stored, "1/15/1970", nullptr},
        DateEntryCase{"dayOutOfMonth", Stored, "2/31/2020", Stored, "2/31/2020", "'2/31/2020' is not a valid date."},
        DateEntryCase{"dayFirst", {}, "31/02/2020", {}, "31/02/2020", "'31/02/2020' is not a valid date."},
        DateEntryCase{"notLeap", {}, "2/29/2023", {}, "2/29/2023", "is not a valid date"},
        DateEntryCase{"farYear", {}, "3/15/3151", {}, "3/15/3151", "Dates lie between 1/1/1800 and 12/31/2199."},
        DateEntryCase{"threeDigitYear", {}, "3/15/197", {}, "3/15/197", "for example 3/15/1970"},
        DateEntryCase{"letters", Stored, "soon", Stored, "soon", "is not a valid date"}),
    [](const auto& info) { return std::string(info.param.name); });

// commit() on text without a year takes the current year, and then rewrites the text in the full
// M/d/yyyy form.
TEST(DateEditTest, TextWithoutAYearShowsTheDateInFull)
{
    ScriptedPrompts prompts;
    DateEdit box;
    box.setDisplayFormat(QStringLiteral("M/d/yyyy"));
    box.lineEdit()->setText(QStringLiteral("3/15"));
    ASSERT_TRUE(box.commit());
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("3/15/%1").arg(QDate::currentDate().year()));
}

TEST(DateEditTest, CalendarOpensOnTheStoredDateOrTodayAndAPickIsTheUsersChange)
{
    ScriptedPrompts prompts;
    DateEdit box;
    box.setDisplayFormat(QStringLiteral("M/d/yyyy"));
    box.show();
    QSignalSpy edited(&box, &DateEdit::dateEdited);

    // With no date set, the calendar opens on today, in today's year.
    box.showCalendar();
    EXPECT_TRUE(box.isCalendarShown());
    EXPECT_EQ(box.calendarWidget()->selectedDate(), QDate::currentDate());
    EXPECT_EQ(box.calendarWidget()->yearShown(), QDate::currentDate().year());
    // Emitting clicked plays a user's pick: the calendar closes, and the date and text take the
    // picked day. dateEdited fires once.
    emit box.calendarWidget()->clicked(QDate(1982, 6, 5));
    EXPECT_FALSE(box.isCalendarShown());
    EXPECT_EQ(box.date(), QDate(1982, 6, 5));
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("6/5/1982"));
    EXPECT_EQ(edited.count(), 1);

    // setDate is the program's change, not the user's, so the spy stays at 1 to the end.
    box.setDate(QDate(1970, 1, 15));
    box.showCalendar();
    EXPECT_EQ(box.calendarWidget()->selectedDate(), QDate(1970, 1, 15));
    EXPECT_EQ(box.calendarWidget()->monthShown(), 1);
    box.hideCalendar();
    // A date typed but not yet taken is where the calendar opens.
    box.lineEdit()->setText(QStringLiteral("7/4/1990"));
    // F4 in the line edit opens the calendar on the typed text, even though that text has not been
    // taken yet.
    QTest::keyClick(box.lineEdit(), Qt::Key_F4);
    EXPECT_TRUE(box.isCalendarShown());
    EXPECT_EQ(box.calendarWidget()->selectedDate(), QDate(1990, 7, 4));
    box.hideCalendar();
    EXPECT_EQ(edited.count(), 1);
}

TEST(DateEditTest, TabTakesTheDateAndMovesToTheNextBox)
{
    ScriptedPrompts prompts;
    auto* box = new DateEdit;
    box->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    // row.before and row.after are the line edits on either side of the box in tab order, as the
    // Tab and Backtab steps below rely on.
    qel::test::FocusRow row(box);
    ASSERT_TRUE(row.active);
    QLineEdit* before = row.before;
    QLineEdit* after = row.after;

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(box->lineEdit()->hasFocus());
    QTest::keyClicks(box->lineEdit(), QStringLiteral("3/15/1970"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(box->date(), QDate(1970, 3, 15));

    // A refused date keeps the focus in the box to be mended.
    QTest::keyClick(after, Qt::Key_Backtab);
    ASSERT_TRUE(box->lineEdit()->hasFocus());
    QTest::keyClicks(box->lineEdit(), QStringLiteral("2/30/1970"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    // Lets posted events run before the focus and the selection are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->lineEdit()->hasFocus());
    // The refused text stays, selected whole, so typing replaces it. The date keeps the 3/15/1970
    // taken before.
    EXPECT_EQ(box->lineEdit()->selectedText(), QStringLiteral("2/30/1970"));
    EXPECT_EQ(box->date(), QDate(1970, 3, 15));
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
}

} // namespace
