/*
 * Drives four selection dialogs of the printing module through their widgets, found by object
 * name, and checks what each writes back into the criterion record it was given. Each test builds
 * a dialog on a criterion that the test owns and shows it, so visibility checks mean something. It
 * then types or picks values, calls the OK handler directly, and inspects the handler's boolean
 * result, the criterion fields and the warnings or errors collected by ScriptedPrompts. A refused
 * OK leaves the criterion untouched and moves focus to the field at fault. The members-list tests
 * replace the modal pick dialog with a scripted lambda and write through an in-memory pick-list
 * store.
 */
#include "printing/dialogs/TAttendanceSelectForm.h"
#include "printing/dialogs/TMembersListForm.h"
#include "printing/dialogs/TPrintVisitsForm.h"
#include "printing/dialogs/TSelectDatesForm.h"

#include "core/ProgramState.h"
#include "core/picklists/PickListStore.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Error.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ModalShow.h"
#include "support/MemoryPickListStore.h"
#include "support/Controls.h"
#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using qel::test::control;
using qel::test::ScriptedPrompts;
using qel::test::typeInto;

namespace {

// Puts the date in as its short-date text through the picker's line edit, so the picker has to
// parse it as it would a user's typing, instead of having its date set directly.
void typeDate(QWidget& dialog, const char* picker, const QDate& date)
{
    typeInto(control<qel::ui::DateEdit>(dialog, picker)->lineEdit(), qel::text::shortDateText(date));
}

// setCurrentIndex alone does not emit activated, which Qt only sends on a user's pick, so it is
// emitted by hand to run whatever the dialog connected to it. For example, DateCombo and
// RangeSpecifierCombo show and hide the From and To controls this way.
void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

// ---- dates --------------------------------------------------------------------------------------

struct NumberCase {
    int rangeItem;  // "Number of Years" 2, "Calendar Year Range" 3
    const char* from;
    const char* to;
    // Whether OK should take the two numbers; when false, refusedField names the edit that the
    // warning quotes and that gets the focus.
    bool accepted;
    const char* refusedField;  // "From" or "To"
};

// Parameterised over NumberCase; prompts collects the warnings each case raises so they can be
// counted and read.
class SelectDatesNumberTest : public ::testing::TestWithParam<NumberCase> {
protected:
    ScriptedPrompts prompts;
};

TEST_P(SelectDatesNumberTest, AgesAndYearsOutsideTheirRangeAreRefusedAndStoreNothing)
{
    const NumberCase& c = GetParam();
    // Starts from a months range on Anniversary, so a refused case can prove that the field, the
    // kind and the month bounds were all left as they were.
    DateCriterion values;
    values.field = DateField::Anniversary;
    values.kind = DateCriterion::Kind::Months;
    values.monthFrom = 6;
    values.monthTo = 7;
    const DateCriterion before = values;
    TSelectDatesForm dialog(values);
    dialog.show();
    // DateCombo item 3 is the joining date, as the accepted branch checks below.
    choose(control<QComboBox>(dialog, "DateCombo"), 3);
    // Range items 2 and 3 swap the month combos for the number edits, which the next two checks
    // confirm.
    choose(control<QComboBox>(dialog, "RangeSpecifierCombo"), c.rangeItem);
    auto* from = control<QLineEdit>(dialog, "FromNumberEdit");
    auto* to = control<QLineEdit>(dialog, "ToNumberEdit");
    EXPECT_TRUE(from->isVisible());
    EXPECT_FALSE(control<QComboBox>(dialog, "FromMonthCombo")->isVisible());
    typeInto(from, QString::fromLatin1(c.from));
    typeInto(to, QString::fromLatin1(c.to));

    // OKButtonClick returns whether the values were taken; it decides the branch below.
    EXPECT_EQ(dialog.OKButtonClick(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(values.field, DateField::Joining);
        // RangeKinds maps a RangeSpecifierCombo index to its DateCriterion kind, so the stored
        // kind is checked against the dialog's own table.
        EXPECT_EQ(values.kind, TSelectDatesForm::RangeKinds[c.rangeItem]);
        EXPECT_EQ(values.numberFrom, QString::fromLatin1(c.from).toInt());
        EXPECT_EQ(values.numberTo, QString::fromLatin1(c.to).toInt());
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 0);
        return;
    }
    // A refusal raises exactly one warning. It names the field as "From" or "To" and states the
    // allowed span: 0 and 110 for a number of years, 1900 and 2099 for calendar years. For
    // example, {2, "20", "111"} passes From, but 111 is past 110, so To is named.
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"%1\" edit control").arg(QString::fromLatin1(c.refusedField))))
        << qPrintable(prompts.lastText());
    EXPECT_TRUE(prompts.lastText().contains(c.rangeItem == 2 ? QStringLiteral("0 and 110") : QStringLiteral("1900 and 2099")));
    // Nothing of a refused choice is kept, not even the "From" number that was accepted.
    EXPECT_EQ(values.field, before.field);
    EXPECT_EQ(values.kind, before.kind);
    EXPECT_EQ(values.numberFrom, before.numberFrom);
    EXPECT_EQ(values.monthFrom, before.monthFrom);
    // Focus lands on the refused edit; the first letter of refusedField tells From from To.
    EXPECT_EQ(dialog.focusWidget(), c.refusedField[0] == 'F' ? from : to);
}

// Each range is probed at its bounds, which pass, and one past them, which fails; an empty From is
// refused like an out-of-range number.
INSTANTIATE_TEST_SUITE_P(Cases, SelectDatesNumberTest,
                         ::testing::Values(NumberCase{2, "0", "110", true, ""},
                                           NumberCase{2, "20", "111", false, "To"},
                                           NumberCase{2, "", "30", false, "From"},
                                           NumberCase{3, "1900", "2099", true, ""},
                                           NumberCase{3, "1950", "2100", false, "To"},
                                           NumberCase{3, "1899", "1950", false, "From"}));

class SelectDatesTest : public ::testing::Test {
protected:
    // Collects every warning the dialogs in these tests raise.
    ScriptedPrompts prompts;
};

TEST_F(SelectDatesTest, AMonthsRangeAcrossTheYearEndIsStoredAsChosenAndTheDialogReopensOnIt)
{
    // The first dialog lives only in the inner scope, so the checks after it read what OK wrote,
    // not live widget state.
    DateCriterion values;
    {
        TSelectDatesForm dialog(values);
        dialog.show();
        // A default DateCriterion opens on a months range labelled "Range from" that starts at
        // January.
        EXPECT_EQ(control<QLabel>(dialog, "FromLabel")->text(), QStringLiteral("Range from"));
        EXPECT_EQ(control<QComboBox>(dialog, "FromMonthCombo")->currentText(), QStringLiteral("January"));
        choose(control<QComboBox>(dialog, "DateCombo"), 1);
        // Index 10 is November and index 1 February, a range that wraps past December; it is
        // stored as months 11 to 2, counted from 1, without being reordered.
        control<QComboBox>(dialog, "FromMonthCombo")->setCurrentIndex(10);
        control<QComboBox>(dialog, "ToMonthCombo")->setCurrentIndex(1);
        ASSERT_TRUE(dialog.OKButtonClick());
    }
    EXPECT_EQ(values.field, DateField::Anniversary);
    EXPECT_EQ(values.kind, DateCriterion::Kind::Months);
    EXPECT_EQ(values.monthFrom, 11);
    EXPECT_EQ(values.monthTo, 2);

    // Reopening on the stored values must restore the field, the months kind at
    // RangeSpecifierCombo index 0, and both months.
    TSelectDatesForm again(values);
    again.show();
    EXPECT_EQ(control<QComboBox>(again, "DateCombo")->currentText(), QStringLiteral("Anniversary"));
    EXPECT_EQ(control<QComboBox>(again, "RangeSpecifierCombo")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(again, "FromMonthCombo")->currentText(), QStringLiteral("November"));
    EXPECT_EQ(control<QComboBox>(again, "ToMonthCombo")->currentText(), QStringLiteral("February"));
}

TEST_F(SelectDatesTest, TypedDatesAreTakenAndAReversedRangeIsRefused)
{
    // Program() is shared global state; the caption given to the first user date shows up as
    // DateCombo item 5.
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUserDate1, QStringLiteral("Confirmation"));
    DateCriterion values;
    TSelectDatesForm dialog(values);
    dialog.show();
    EXPECT_EQ(control<QComboBox>(dialog, "DateCombo")->itemText(5), QStringLiteral("Confirmation"));
    choose(control<QComboBox>(dialog, "DateCombo"), 5);
    // Range item 1 is a date range: the label becomes "From Date" and the date pickers show.
    choose(control<QComboBox>(dialog, "RangeSpecifierCombo"), 1);
    EXPECT_EQ(control<QLabel>(dialog, "FromLabel")->text(), QStringLiteral("From Date"));
    EXPECT_TRUE(control<qel::ui::DateEdit>(dialog, "FromDatePicker")->isVisible());

    // From 1 April with To 15 March is reversed, so OK refuses with one warning and the kind keeps
    // its default, Months.
    typeDate(dialog, "FromDatePicker", QDate(2024, 4, 1));
    typeDate(dialog, "ToDatePicker", QDate(2024, 3, 15));
    EXPECT_FALSE(dialog.OKButtonClick());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    EXPECT_EQ(values.kind, DateCriterion::Kind::Months);

    // Moving To past From lets the same dialog accept, storing the user date field and both typed
    // dates.
    typeDate(dialog, "ToDatePicker", QDate(2024, 12, 31));
    ASSERT_TRUE(dialog.OKButtonClick());
    EXPECT_EQ(values.field, DateField::UserDate1);
    EXPECT_EQ(values.kind, DateCriterion::Kind::DateRange);
    EXPECT_EQ(values.from, QDate(2024, 4, 1));
    EXPECT_EQ(values.to, QDate(2024, 12, 31));

    // Blank dates need no input.
    choose(control<QComboBox>(dialog, "RangeSpecifierCombo"), 4);
    // Range item 4 is Blank: the label empties, the pickers hide, and OK takes it with no dates at
    // all.
    EXPECT_TRUE(control<QLabel>(dialog, "FromLabel")->text().isEmpty());
    EXPECT_FALSE(control<qel::ui::DateEdit>(dialog, "FromDatePicker")->isVisible());
    ASSERT_TRUE(dialog.OKButtonClick());
    EXPECT_EQ(values.kind, DateCriterion::Kind::Blank);
}

TEST(SelectionDialogDatesTest, EveryDateBoxReadsATwoDigitYearAsAYearGoneBy)
{
    ScriptedPrompts prompts;
    DateCriterion dates;
    VisitsCriterion visits;
    AttendanceCriterion attendance;
    QStringList gridDates;
    TSelectDatesForm datesDialog(dates);
    TPrintVisitsForm visitsDialog(visits);
    TAttendanceSelectForm attendanceDialog(attendance, gridDates);
    // Every DateEdit of the three dialogs that hold dates is found by type, so a box added later
    // is checked without being named here.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&datesDialog, &visitsDialog, &attendanceDialog}) {
        const QList<qel::ui::DateEdit*> boxes = dialog->findChildren<qel::ui::DateEdit*>();
        ASSERT_FALSE(boxes.isEmpty()) << dialog->objectName().toStdString();
        for (qel::ui::DateEdit* box : boxes) {
            // 1/2/45 is month, day and a two-digit year; after commit the year must read as 1945,
            // not 2045.
            box->lineEdit()->setText(QStringLiteral("1/2/45"));
            ASSERT_TRUE(box->commit());
            EXPECT_EQ(box->date(), QDate(1945, 1, 2)) << dialog->objectName().toStdString() << " "
                                                      << box->objectName().toStdString();
        }
    }
}

// ---- visits -------------------------------------------------------------------------------------

TEST(PrintVisitsTest, OkStoresTheVisitorAndDatesAndCancelLeavesThem)
{
    ScriptedPrompts prompts;
    VisitsCriterion values;
    values.visitor = QStringLiteral("Pastor Lee");
    {
        // Text is typed and the dialog rejected, and the visitor keeps its old value, so typing
        // alone never writes through to the criterion.
        TPrintVisitsForm dialog(values);
        dialog.show();
        typeInto(control<QLineEdit>(dialog, "VisitorEdit"), QStringLiteral(" Jr."));
        dialog.reject();
    }
    EXPECT_EQ(values.visitor, QStringLiteral("Pastor Lee"));

    TPrintVisitsForm dialog(values);
    dialog.show();
    EXPECT_EQ(control<QLineEdit>(dialog, "VisitorEdit")->text(), QStringLiteral("Pastor Lee"));
    // Cleared first because typeInto adds to the text already there, as the " Jr." typed above
    // shows.
    control<QLineEdit>(dialog, "VisitorEdit")->clear();
    typeInto(control<QLineEdit>(dialog, "VisitorEdit"), QStringLiteral("Deacon Smith"));
    typeDate(dialog, "FromDatePicker", QDate(2025, 1, 5));
    // One end of the range alone would match nobody.
    EXPECT_FALSE(dialog.OKButtonClick());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    // The refused OK keeps nothing, not even the new visitor that was valid by itself.
    EXPECT_EQ(values.visitor, QStringLiteral("Pastor Lee"));
    typeDate(dialog, "ToDatePicker", QDate(2025, 2, 5));
    // With both ends given, OK stores the visitor and both dates together.
    ASSERT_TRUE(dialog.OKButtonClick());
    EXPECT_EQ(values.visitor, QStringLiteral("Deacon Smith"));
    EXPECT_EQ(values.from, QDate(2025, 1, 5));
    EXPECT_EQ(values.to, QDate(2025, 2, 5));
}

// ---- attendance ---------------------------------------------------------------------------------

class AttendanceSelectTest : public ::testing::Test {
protected:
    // Runs before each test and gives the event combo two events on the shared program state; a
    // new dialog picks the first, Worship, into values.event.
    void SetUp() override { Program().AttendanceEventsPickList = {QStringLiteral("Worship"), QStringLiteral("Sunday School")}; }
    ScriptedPrompts prompts;
    AttendanceCriterion values;
    // Starts non-empty so a test can tell whether OK replaced the grid dates or a cancel left them
    // alone.
    QStringList gridDates{QStringLiteral("left over")};
};

TEST_F(AttendanceSelectTest, WeeklyFillOverFourWeeksGivesFiveDatesAndOkMovesThemToTheGrid)
{
    TAttendanceSelectForm dialog(values, gridDates);
    dialog.show();
    EXPECT_EQ(values.event, QStringLiteral("Worship"));
    // ListBy item 3 is an absence count; choosing it writes values.kind at once and shows the date
    // list.
    choose(control<QComboBox>(dialog, "ListByCombo"), 3);
    EXPECT_EQ(values.kind, AttendanceCriterion::Kind::AbsenceCount);
    EXPECT_TRUE(control<QListWidget>(dialog, "DateList")->isVisible());
    // 2 March 2025 is a Sunday. A weekly fill up to 28 days later gives 2, 9, 16, 23 and 30 March:
    // five dates, with both ends included.
    const QDate sunday(2025, 3, 2);
    typeDate(dialog, "FromDatePicker", sunday);
    typeDate(dialog, "ToDatePicker", sunday.addDays(28));
    dialog.WeeklyFill();
    ASSERT_EQ(dialog.DateListTexts().size(), 5);
    EXPECT_EQ(dialog.DateListTexts().last(), QStringLiteral("3/30/2025"));
    dialog.SingleDate();  // duplicates are allowed
    EXPECT_EQ(dialog.DateListTexts().size(), 6);
    // Row 5 is the duplicate just added; removing the current row brings the list back to five.
    control<QListWidget>(dialog, "DateList")->setCurrentRow(5);
    dialog.RemoveDate();
    EXPECT_EQ(dialog.DateListTexts().size(), 5);

    control<QSpinBox>(dialog, "CountEdit")->setValue(2);
    // CountModeCombo index 1 is stored as AtLeast.
    control<QComboBox>(dialog, "CountModeCombo")->setCurrentIndex(1);
    ASSERT_TRUE(dialog.OKButtonClick());
    // OK copies the list texts into gridDates, replacing the "left over" entry, and keeps the From
    // date typed earlier.
    EXPECT_EQ(gridDates, dialog.DateListTexts());
    EXPECT_EQ(values.count, 2);
    EXPECT_EQ(values.countMode, AttendanceCriterion::CountMode::AtLeast);
    EXPECT_EQ(values.from, sunday);
}

TEST_F(AttendanceSelectTest, MissingDatesKeepTheDialogOpenAndChoicesStayAfterCancel)
{
    {
        TAttendanceSelectForm dialog(values, gridDates);
        dialog.show();
        // With nothing chosen, OK refuses and asks for a date; after ListBy item 2 and only a From
        // date, it asks for both ends.
        EXPECT_FALSE(dialog.OKButtonClick());
        EXPECT_EQ(prompts.lastText(), QStringLiteral("You must select a date before you can proceed!"));
        choose(control<QComboBox>(dialog, "ListByCombo"), 2);
        typeDate(dialog, "FromDatePicker", QDate(2025, 1, 1));
        EXPECT_FALSE(dialog.OKButtonClick());
        EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("You must select BOTH")));
        // The event, the count and the list kind chosen so far are already in values, so they
        // survive reject; only gridDates, which OK alone writes, is unchanged.
        control<QComboBox>(dialog, "EventCombo")->setCurrentIndex(1);
        control<QSpinBox>(dialog, "CountEdit")->setValue(3);
        dialog.reject();
    }
    EXPECT_EQ(values.kind, AttendanceCriterion::Kind::PresentCount);
    EXPECT_EQ(values.event, QStringLiteral("Sunday School"));
    EXPECT_EQ(values.count, 3);
    EXPECT_EQ(gridDates, QStringList{QStringLiteral("left over")});

    // A new dialog on the same values shows the kept choices, including the From date typed before
    // the cancel.
    TAttendanceSelectForm again(values, gridDates);
    again.show();
    EXPECT_EQ(control<QComboBox>(again, "ListByCombo")->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(again, "EventCombo")->currentText(), QStringLiteral("Sunday School"));
    EXPECT_EQ(control<qel::ui::DateEdit>(again, "FromDatePicker")->date(), QDate(2025, 1, 1));
    EXPECT_EQ(control<QSpinBox>(again, "CountEdit")->value(), 3);
}

// ---- members list -------------------------------------------------------------------------------

class MembersListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The status list ends with a blank entry; the members list starts with Member only.
        Program().MemStatPickList = {QStringLiteral("Member"), QStringLiteral("Associate"), QStringLiteral("Visitor"), QString()};
        Program().MembersPickList = {QStringLiteral("Member")};
    }
    ScriptedPrompts prompts;
    // Keeps written pick lists as memos in memory and can be told to fail every write with a
    // message.
    qel::test::MemoryPickListStore store;
};

TEST_F(MembersListTest, PicksAreAddedOnceAndOkWritesTheListInItsOrder)
{
    TMembersListForm members(store);
    ASSERT_EQ(members.MembersListBox()->count(), 1);
    // While this override lives, showing any modal dialog calls the lambda instead; a dialog that
    // is not the pick form is rejected.
    qel::ui::ModalShowOverride picking([](QDialog& dialog) {
        auto* pick = qobject_cast<TPickMultipleMemStatForm*>(&dialog);
        if (!pick)
            return int(QDialog::Rejected);
        EXPECT_EQ(pick->Selections(), QStringList{QStringLiteral("Member")});
        for (int i : {0, 1, 3})  // the blank line is no status
            pick->PickList()->item(i)->setSelected(true);
        // Indices 0, 1 and 3 are picked. Member is already in the selections and the blank entry
        // is skipped, so adding twice still leaves just Member and Associate.
        pick->AddPicks();
        pick->AddPicks();
        EXPECT_EQ(pick->Selections(), (QStringList{QStringLiteral("Member"), QStringLiteral("Associate")}));
        // Removing Member and adding it back puts it after Associate; that is the order OK writes.
        pick->SelectionsList()->setCurrentRow(0);
        pick->RemoveSelectedItem();
        pick->PickList()->clearSelection();
        pick->PickList()->item(0)->setSelected(true);
        pick->AddPicks();
        return pick->OKButtonClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    members.PickItemsClick();
    const QStringList expected{QStringLiteral("Associate"), QStringLiteral("Member")};
    EXPECT_EQ(Program().MembersPickList, expected);
    // The store holds the list as one memo with a line per entry; splitting on LF or CR LF turns
    // it back into a list to compare.
    EXPECT_EQ(store.memos.value(PickListId::Members).split(QRegularExpression(QStringLiteral("\r?\n"))), expected);
    ASSERT_EQ(members.MembersListBox()->count(), 2);
    EXPECT_EQ(members.MembersListBox()->item(0)->text(), QStringLiteral("Associate"));
}

TEST_F(MembersListTest, AListThatCannotBeWrittenIsNotChangedInMemoryEither)
{
    // Every write now fails, so OK must raise one error and leave the in-memory members list as it
    // was.
    store.writeError = QStringLiteral("The pick lists are in use at another workstation.");
    TPickMultipleMemStatForm pick(store);
    // Item 2 is Visitor, which is not yet in the members list.
    pick.PickList()->item(2)->setSelected(true);
    pick.AddPicks();
    EXPECT_FALSE(pick.OKButtonClick());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(Program().MembersPickList, QStringList{QStringLiteral("Member")});
}
