/*
 * Drives the print-names window and the individuals picker through their own buttons, with modal
 * dialogs intercepted by a ModalShowOverride that records each dialog's class name and answers it
 * through a per-test callback. The window tests check that each criteria, directory set-up and
 * preferences control opens the expected dialog. They then check that what the scripted answer
 * chose reaches the window's model, the stored print parameters or the pick-list row. The picker
 * tests cover typed search, ordered and repeated choices, removal and the empty-list cancel. Both
 * fixtures are instantiated for the engines through QEL_ON_EVERY_BACKEND.
 */
#include "printing/dialogs/TAttendanceSelectForm.h"
#include "printing/dialogs/TIterativeReportsSelectionForm.h"
#include "printing/dialogs/TMembersListForm.h"
#include "printing/dialogs/TPageSetupForm.h"
#include "printing/dialogs/TPhoneSetupForm.h"
#include "printing/dialogs/TPrintVisitsForm.h"
#include "printing/dialogs/TSelectDatesForm.h"
#include "printing/dialogs/TSelectIndivsForPrintingForm.h"
#include "printing/dialogs/TStatusMarkersForm.h"
#include "printing/window/TPrintNamesForm.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "widgets/SearchingList.h"
#include "platform/ui/ModalShow.h"
#include "support/Controls.h"
#include "support/Typing.h"

#include "../PrintNamesSetTest.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace qel::core;
using namespace qel::printing;
using qel::test::control;
using qel::test::typeInto;

// The override is a member, so it is in force for the fixture's whole life and catches every
// dialog a test opens, including dialogs opened from inside another dialog's answer.
class DialogOpenersTest : public PrintNamesSetTest {
protected:
    // The dialogs shown, by class name without its namespace, answered by `answer`.
    QStringList shown;
    // By default every dialog is rejected, so a test that sets no answer sees each opened dialog
    // cancelled; tests replace this before clicking the control they exercise.
    std::function<int(QDialog&)> answer = [](QDialog&) { return int(QDialog::Rejected); };
    // `shown` and `answer` are declared above the override, so they are constructed before it and
    // still alive whenever it calls back into them.
    qel::ui::ModalShowOverride modal{[this](QDialog& dialog) {
        // Only the last part of the qualified name is kept, e.g. "qel::printing::TSelectDatesForm"
        // is recorded as "TSelectDatesForm".
        shown << QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1);
        return answer(dialog);
    }};
};

TEST_P(DialogOpenersTest, TheCriteriaButtonsOpenTheirDialogsOnTheWindowsCriteria)
{
    TPrintNamesForm form(db);
    form.show();
    // Only the dates dialog is answered, with the years 1960 to 1969; any other dialog opened
    // while this answer is set is rejected.
    answer = [](QDialog& dialog) {
        auto* dates = qobject_cast<TSelectDatesForm*>(&dialog);
        if (!dates)
            return int(QDialog::Rejected);
        auto* range = control<QComboBox>(dialog, "RangeSpecifierCombo");
        // Index 3 is the range the test expects to produce DateCriterion::Kind::YearRange in the
        // window's model.
        range->setCurrentIndex(3);
        // The change handler is called directly so the dialog reacts to the new range before the
        // bounds are typed, as it would after a user's pick.
        dates->RangeSpecifierComboChange();
        typeInto(control<QLineEdit>(dialog, "FromNumberEdit"), QStringLiteral("1960"));
        typeInto(control<QLineEdit>(dialog, "ToNumberEdit"), QStringLiteral("1969"));
        // OKButtonClick returns false when the dialog refuses its input, and the dialog then
        // counts as rejected.
        return dates->OKButtonClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    control<QAbstractButton>(form, "cbDates1")->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("TSelectDatesForm")});
    EXPECT_EQ(form.Model().DatesCriterion.kind, DateCriterion::Kind::YearRange);
    EXPECT_EQ(form.Model().DatesCriterion.numberTo, 1969);

    // The dates answer is still set, so the visits and attendance dialogs are rejected; the test
    // only checks that they were opened, and in this order.
    control<QAbstractButton>(form, "cbVisitation")->click();
    control<QAbstractButton>(form, "cbAttendance")->click();
    // mid(1) skips the dates dialog recorded by the first click.
    EXPECT_EQ(shown.mid(1), (QStringList{QStringLiteral("TPrintVisitsForm"), QStringLiteral("TAttendanceSelectForm")}));
}

TEST_P(DialogOpenersTest, IterativeReportsTakeTheDialogsItemsOrFallBackToFieldBasedSelections)
{
    Program().MemStatPickList = {QStringLiteral("Active Member"), QStringLiteral("Visitor")};
    TPrintNamesForm form(db);
    form.show();
    // With the default answer the iterative dialog is cancelled, and the window is expected to
    // fall back to the field-based selection.
    control<QAbstractButton>(form, "rbIterativeReports")->click();
    EXPECT_TRUE(control<QAbstractButton>(form, "rbMultiField")->isChecked());  // cancelled

    answer = [](QDialog& dialog) {
        auto* iterative = qobject_cast<TIterativeReportsSelectionForm*>(&dialog);
        if (!iterative)
            return int(QDialog::Rejected);
        // AddAllItems takes every entry of the status pick list set above, so the model should
        // hold both statuses in pick-list order.
        iterative->AddAllItems();
        return iterative->FinishedClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    control<QAbstractButton>(form, "rbIterativeReports")->click();
    EXPECT_EQ(form.Model().IterativeItems, (QStringList{QStringLiteral("Active Member"), QStringLiteral("Visitor")}));
    EXPECT_EQ(form.Model().FirstStepMode(), FirstStep::IterativeReport);
    // An accepted iterative choice also moves the window on to its print-control page.
    EXPECT_EQ(form.Model().Page(), PrintNamesPage::PrintControl);
}

TEST_P(DialogOpenersTest, TheDirectorySetUpDialogsSaveTheRecordWithTheWindowsChoices)
{
    TPrintNamesForm form(db);
    form.show();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(20);  // "Church Directory"
    emit control<QComboBox>(form, "DirectoryFormatCombo")->activated(1);  // Format B
    answer = [](QDialog& dialog) {
        // The phone dialog gets its pager box ticked here; control then falls past the markers
        // check to the OK at the phones branch below.
        if (qobject_cast<TPhoneSetupForm*>(&dialog))
            control<QAbstractButton>(dialog, "cbPager")->click();
        if (qobject_cast<TStatusMarkersForm*>(&dialog)) {
            auto* grid = control<QTableWidget>(dialog, "MarkersGrid");
            // A marker typed into the first row's second column is expected back as
            // MemStatMarker(0).
            grid->item(0, 1)->setText(QStringLiteral("*"));
            return qobject_cast<TStatusMarkersForm*>(&dialog)->OKButtonClick() ? int(QDialog::Accepted) : 0;
        }
        if (auto* phones = qobject_cast<TPhoneSetupForm*>(&dialog))
            return phones->OKButtonClick() ? int(QDialog::Accepted) : 0;
        // The page set-up dialog reaches this rejection, yet it still counts in `shown`.
        return int(QDialog::Rejected);
    };
    control<QAbstractButton>(form, "PhoneSetupButton")->click();
    control<QAbstractButton>(form, "StatMarkersButton")->click();
    control<QAbstractButton>(form, "PageSetupButton")->click();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("TPhoneSetupForm"), QStringLiteral("TStatusMarkersForm"),
                                  QStringLiteral("TPageSetupForm")}));
    tPrintParms stored;
    // The record is read back from the data folder, so these checks see what the dialogs wrote,
    // not the window's in-memory parameters.
    ASSERT_TRUE(stored.Load(Program().DataPath.str(), QString()).loaded());
    // The pager box is expected at DirectoryPhone index 3.
    EXPECT_TRUE(stored.DirectoryPhone(3));
    EXPECT_EQ(stored.MemStatMarker(0), QStringLiteral("*"));
    EXPECT_EQ(stored.DirectoryFormat(), 1);  // the window's own choices go with it
}

TEST_P(DialogOpenersTest, TheRightButtonOnAddressEMailOpensTheEMailSetup)
{
    TPrintNamesForm form(db);
    form.show();
    auto* box = control<QAbstractButton>(form, "cbAddressEMail");
    // The policy check makes sure the signal emitted next is the one the box uses for its
    // right-button menu.
    ASSERT_EQ(box->contextMenuPolicy(), Qt::CustomContextMenu);
    emit box->customContextMenuRequested({});
    EXPECT_EQ(shown, QStringList{QStringLiteral("TEMailSetupForm")});
}

TEST_P(DialogOpenersTest, PreferencesMembersListWritesThePickListRow)
{
    // Two statuses to pick from and an empty members list, so the saved row can only contain what
    // the nested pick dialog added.
    Program().MemStatPickList = {QStringLiteral("Member"), QStringLiteral("Associate")};
    Program().MembersPickList.clear();
    TPrintNamesForm form(db);
    form.show();
    // The members dialog opens the status pick dialog from within its own answer; that nested
    // dialog also passes through the override, which is why two names are recorded.
    answer = [this](QDialog& dialog) {
        if (auto* members = qobject_cast<TMembersListForm*>(&dialog)) {
            members->PickItemsClick();
            // The check runs after the nested dialog returns: selecting row 1, "Associate", leaves
            // exactly one entry.
            EXPECT_EQ(members->MembersListBox()->count(), 1);
        }
        if (auto* pick = qobject_cast<TPickMultipleMemStatForm*>(&dialog)) {
            pick->PickList()->item(1)->setSelected(true);
            pick->AddPicks();
            return pick->OKButtonClick() ? int(QDialog::Accepted) : 0;
        }
        return int(QDialog::Accepted);
    };
    QMenu* menu = control<QToolButton>(form, "PreferencesButton")->menu();
    QAction* members = nullptr;
    // The action is found by its caption, mnemonic ampersand included; the assertion below stops
    // the test before triggering a null action.
    for (QAction* item : menu->actions())
        if (item->text() == QStringLiteral("Members &list"))
            members = item;
    ASSERT_NE(members, nullptr);
    members->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("TMembersListForm"), QStringLiteral("TPickMultipleMemStatForm")}));
    // The saved PickLists row is read straight from the database, with surrounding whitespace
    // ignored.
    EXPECT_EQ(stored(QStringLiteral("SELECT \"MembersPickList\" FROM \"PickLists\"")).toString().trimmed(),
              QStringLiteral("Associate"));
}

QEL_ON_EVERY_BACKEND(DialogOpenersTest);

class SelectIndividualsTest : public MembersDataModuleTest {};

// Goes-by names are switched on first, so the listed names and the swap button follow that mode
// until the mode button flips it.
TEST_P(SelectIndividualsTest, NamesAreFoundByTypingAndChosenInOrderTwiceIfAddedTwice)
{
    Program().GlobalPreferences.setPickersUseGoesBy(true);
    QStringList chosen{QStringLiteral("99")};
    // `chosen` starts with "99" to show that the dialog empties the caller's list when it opens.
    TSelectIndivsForPrintingForm dialog(person(), chosen);
    dialog.show();
    EXPECT_TRUE(chosen.isEmpty());
    // While the dialog is open the person table's master link is off; the last line checks that it
    // comes back.
    EXPECT_FALSE(person().masterLink());
    EXPECT_EQ(control<QPushButton>(dialog, "SwapNameButton")->text(), QStringLiteral("Use First Name"));

    typeInto(dialog.Names()->SearchEdit(), QStringLiteral("baker"));
    // Lower-case typing is shown in upper case in the search box.
    EXPECT_EQ(dialog.Names()->SearchEdit()->text(), QStringLiteral("BAKER"));
    dialog.AddNameButtonClick();
    // The first add takes person 5, whom the typed text found; the grid then moves on, so the
    // second add takes person 4; typing BAKER again finds 5, giving "5", "4", "5".
    dialog.AddNameButtonClick();  // the grid moved on to the next person, whom the box names
    typeInto(dialog.Names()->SearchEdit(), QStringLiteral("BAKER"));
    dialog.AddNameButtonClick();
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("5")}));
    ASSERT_EQ(dialog.SelectedNames()->count(), 3);
    // Row 1 is the second pick, person 4, listed by surname and goes-by name.
    EXPECT_EQ(dialog.SelectedNames()->item(1)->text(), QStringLiteral("Baker, Sue"));
    EXPECT_EQ(dialog.Names()->SearchEdit()->text(), dialog.Names()->ChosenName().toUpper()) << "the box names the next person";

    dialog.SelectedNames()->clearSelection();
    dialog.RemoveNameButtonClick();
    // With no row selected, removal only prompts and leaves the list as it was.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must click on a name on the Selected Names list."));
    dialog.SelectedNames()->setCurrentRow(0);
    // Removing row 0 drops the first "5" only, so the later duplicate stays: "4", "5".
    dialog.RemoveNameButtonClick();
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("4"), QStringLiteral("5")}));

    // The mode button stores the flipped preference, so names added after it are listed by first
    // name.
    dialog.ModeButtonClick();
    EXPECT_FALSE(Program().GlobalPreferences.PickersUseGoesBy());
    EXPECT_EQ(control<QPushButton>(dialog, "SwapNameButton")->text(), QStringLiteral("Use Goes By"));
    typeInto(dialog.Names()->SearchEdit(), QStringLiteral("ANDERSON"));
    dialog.AddNameButtonClick();
    EXPECT_EQ(dialog.SelectedNames()->item(2)->text(), QStringLiteral("Anderson, Mary"));

    control<QPushButton>(dialog, "PrintButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(person().masterLink());  // the caller's link is back
}

TEST_P(SelectIndividualsTest, PrintingAnEmptyListCancelsTheRun)
{
    QStringList chosen;
    TSelectIndivsForPrintingForm dialog(person(), chosen);
    dialog.show();
    // Print with nothing chosen rejects the dialog instead of accepting it.
    control<QPushButton>(dialog, "PrintButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

QEL_ON_EVERY_BACKEND(SelectIndividualsTest);
