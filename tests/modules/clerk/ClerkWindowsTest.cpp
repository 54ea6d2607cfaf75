/*
 * Drives the clerk module's windows (the address change log, the members list picker and the print
 * control) against the clerk test congregation, answering prompts through the fixture's scripted
 * prompts. clerkWindow() opens the print control on the report period with output to the screen
 * and captures the preview instead of showing it, so tests can inspect LastRun, LastGathering and
 * the previewed document. The tests check which rows remain in the database and which controls a
 * group's rights enable. They also cover how parameters are saved to and read from the settings
 * file, and that shared tables and program-wide settings are left as they were.
 */
#include "ClerkSet.h"

#include "modules/clerk/TAddChangesForm.h"
#include "modules/clerk/TClerkPrintControl.h"
#include "modules/clerk/TSelectMembersListForm.h"
#include "modules/clerk/tClerkPrintParms.h"
#include "core/picklists/PickLists.h"
#include "core/settings/TPreferences.h"
#include "core/users/GroupRightsPolicy.h"
#include "widgets/PrintColumn.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Table.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/DateEdit.h"
#include "support/MemoryPickListStore.h"
#include "support/SetUpBase.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

class ClerkWindowsTest : public ClerkSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(ClerkSetTest);
        // Orders the log table by date, so row positions in the tests follow the Date Added
        // values.
        dm->tbAddChanges->setIndexName(QStringLiteral("Date Added Order"));
    }

    void TearDown() override
    {
        // One test installs group rights on the shared connection; clearing the policy here keeps
        // them from reaching later tests.
        db.setAccessPolicy(nullptr);
        ClerkSetTest::TearDown();
    }

    // Reads names straight from the database in date order, so the window's own ordering has no
    // effect on them.
    QStringList logNames()
    {
        return column(QStringLiteral("SELECT \"Family Name\" FROM \"AddressChanges\" ORDER BY \"Date Added\""));
    }

    std::unique_ptr<TClerkPrintControl> clerkWindow()
    {
        auto window = std::make_unique<TClerkPrintControl>(db, store);
        window->FormShow();
        window->StartDateEdit->setDate(Start);
        window->EndDateEdit->setDate(End);
        window->rbScreen->setChecked(true);
        // Keeps the preview document and title for the test instead of opening a preview window.
        window->Column->PreviewHandler = [this](std::shared_ptr<const qel::report::ReportDocument> doc, const QString& title) {
            previewed = doc;
            previewTitle = title;
        };
        return window;
    }

    // Receives the pick list memos the windows write, keyed by list id.
    qel::test::MemoryPickListStore store;
    std::shared_ptr<const qel::report::ReportDocument> previewed;
    QString previewTitle;
};

// Four log rows with the first three selected: Yes removes Family 1, and No on Family 2 ends the
// run, so Family 3 is never asked about and two prompts are shown in all.
TEST_P(ClerkWindowsTest, RemovingThreeEntriesStopsAtTheFirstNo)
{
    for (int day = 1; day <= 4; ++day)
        addChange(2, QStringLiteral("Family %1").arg(day), QDate(2009, 3, day));
    TAddChangesForm window(*dm->tbAddChanges, db);
    window.FormShow();
    window.SelectRows({0, 1, 2});
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Family 1"))
        .thenAnswer(Answer::No, QStringLiteral("Family 2"));
    window.RemoveEntryButtonClick();
    EXPECT_EQ(logNames(), (QStringList{QStringLiteral("Family 2"), QStringLiteral("Family 3"), QStringLiteral("Family 4")}));
    EXPECT_EQ(prompts.count(Kind::Confirmation) + prompts.count(Kind::Warning), 2);
    // Nothing chosen: nothing happens.
    window.SelectRows({});
    window.RemoveEntryButtonClick();
    EXPECT_EQ(logNames().size(), 3);
}

// Adams belongs to family 99, which is not on file, and has the earlier date, so date order shows
// it first with an empty current side; Baker's current address comes from family 2.
TEST_P(ClerkWindowsTest, TheLogShowsOldAndCurrentAddressAndNothingForAFamilyGone)
{
    addChange(2, QStringLiteral("Baker"), QDate(2009, 3, 2), {{QStringLiteral("Address1"), QStringLiteral("1 Old Rd")}});
    addChange(99, QStringLiteral("Adams"), QDate(2009, 3, 1), {{QStringLiteral("Address1"), QStringLiteral("9 Gone St")}});
    TAddChangesForm window(*dm->tbAddChanges, db);
    window.FormShow();
    // Date order: the family gone comes first, and its current address is empty.
    EXPECT_EQ(window.OldAddress[0]->text(), QStringLiteral("9 Gone St"));
    EXPECT_TRUE(window.CurrentAddress[0]->text().isEmpty());
    dm->tbAddChanges->next();
    EXPECT_EQ(window.OldAddress[0]->text(), QStringLiteral("1 Old Rd"));
    EXPECT_EQ(window.CurrentAddress[0]->text(), QStringLiteral("48 Elm Ave"));
    // Moving back to Adams empties the current side again instead of keeping Baker's address.
    dm->tbAddChanges->first();
    EXPECT_TRUE(window.CurrentAddress[0]->text().isEmpty());
    // In name order Adams still comes first.
    window.rbNameOrder->setChecked(true);
    dm->tbAddChanges->first();
    EXPECT_EQ(dm->tbAddChanges->value(QStringLiteral("Family Name")).toString(), QStringLiteral("Adams"));
    // The shared family table was not moved.
    EXPECT_EQ(family().value(QStringLiteral("Family ID Num")).toInt(), 1);
}

// Rows without a family name are removed without a prompt. Clearing the whole log asks once and
// empties it only on Yes, and the table stays open afterwards.
TEST_P(ClerkWindowsTest, ClearingBlanksAndTheWholeLog)
{
    addChange(2, QString(), QDate(2009, 1, 1));
    addChange(2, QString(), QDate(2009, 1, 2));
    addChange(2, QStringLiteral("Baker"), QDate(2009, 1, 3));
    addChange(2, QString(), QDate(2009, 1, 4));
    TAddChangesForm window(*dm->tbAddChanges, db);
    window.FormShow();
    window.ClearBlanksButtonClick();
    EXPECT_EQ(logNames(), QStringList{QStringLiteral("Baker")});
    EXPECT_EQ(prompts.shown().size(), 0u);

    prompts.thenAnswer(Answer::No, QStringLiteral("permanent"));
    window.ClearAddChangeFileClick();
    EXPECT_EQ(logNames().size(), 1);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("permanent"));
    window.ClearAddChangeFileClick();
    EXPECT_TRUE(logNames().isEmpty());
    EXPECT_TRUE(dm->tbAddChanges->isOpen());
}

// A second connection has the same log table open, so clearing the whole log ends in one error and
// every row stays.
TEST_P(ClerkWindowsTest, ALogInUseElsewhereIsReportedAndKeepsItsRows)
{
    addChange(2, QStringLiteral("Baker"), QDate(2009, 1, 3));
    qel::db::Connection otherWorkstation;
    set.open(otherWorkstation);
    qel::db::Table theirLog(otherWorkstation, dm->tbAddChanges->definition());
    theirLog.open();
    TAddChangesForm window(*dm->tbAddChanges, db);
    window.FormShow();
    prompts.thenAnswer(Answer::Yes, QStringLiteral("permanent"));
    window.ClearAddChangeFileClick();
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(logNames(), QStringList{QStringLiteral("Baker")});
    EXPECT_TRUE(dm->tbAddChanges->isOpen());
    theirLog.close();
}

// Read-only rights disable both delete commands in the log and the second tab of the print
// control, but printing still delivers.
TEST_P(ClerkWindowsTest, AGroupThatMayNotChangeRowsGetsNoDeleteCommandsNorPageTwo)
{
    InstallGroupRights(db, QStringLiteral("Read Only Full Access"));
    TAddChangesForm log(*dm->tbAddChanges, db);
    log.FormShow();
    EXPECT_FALSE(log.RemoveEntryButton->isEnabled());
    EXPECT_FALSE(log.ClearAddChangeFile->isEnabled());
    auto clerk = clerkWindow();
    EXPECT_FALSE(clerk->Pages->isTabEnabled(1));
    // Printing still works.
    clerk->BeginPrintingButtonClick();
    ASSERT_TRUE(clerk->Column->LastRun.has_value());
    EXPECT_EQ(clerk->Column->LastRun->outcome, qel::report::RunOutcome::Delivered);
}

TEST_P(ClerkWindowsTest, TheMembersListTakesDuplicatesAndEscRemoves)
{
    TSelectMembersListForm select(store);
    // Copying the same item twice adds it twice, because the list keeps duplicates.
    select.PickList->item(2)->setSelected(true);  // "Visitor"
    select.CopyToButtonClick();
    select.CopyToButtonClick();
    EXPECT_EQ(select.Selections(), (QStringList{QStringLiteral("Active Member"), QStringLiteral("Inactive Member"),
                                                QStringLiteral("Visitor"), QStringLiteral("Visitor")}));
    select.SelectionsList->setCurrentRow(0);
    // Escape removes the current selection, here the first item, which leaves three.
    QTest::keyClick(&select, Qt::Key_Escape);
    EXPECT_EQ(select.Selections().size(), 3);
    EXPECT_EQ(MembersList.size(), 2);  // only OK changes it
    ASSERT_TRUE(select.OKButtonClick());
    EXPECT_EQ(MembersList, select.Selections());
    // OK writes the new list to the store as one memo, with lines separated by CR LF.
    EXPECT_EQ(store.memos.value(PickListId::Members),
              QStringLiteral("Inactive Member\r\nVisitor\r\nVisitor"));
}

// An empty members list, and then an invalid end date, each stop printing with an information
// message. With both set, printing goes ahead for Grace only.
TEST_P(ClerkWindowsTest, BeginPrintingRefusesWithoutMembersOrDatesAndLeavesTheSharedPeopleAlone)
{
    auto window = clerkWindow();
    const QStringList members = MembersList;
    MembersList.clear();
    window->BeginPrintingButtonClick();
    EXPECT_FALSE(window->Column->LastRun.has_value());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Membership Status field")));
    MembersList = members;

    window->EndDateEdit->setDate(QDate());
    window->BeginPrintingButtonClick();
    EXPECT_FALSE(window->Column->LastRun.has_value());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("date range")));

    addPerson(QStringLiteral("New"), QStringLiteral("Nell"), QStringLiteral("Active Member"), QDate(2009, 5, 1),
              {{QStringLiteral("Affiliation"), QStringLiteral("Grace")}});
    window->EndDateEdit->setDate(End);
    window->ChurchAffCombo->setCurrentIndex(0);
    // Choosing the first affiliation item stores index 0 in the program-wide choice.
    EXPECT_EQ(Program().AffiliationChoiceIndex, 0);
    // Nell has no joining method: the window says so and prints anyway.
    window->BeginPrintingButtonClick();
    ASSERT_TRUE(window->Column->LastRun.has_value());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Joining Method field")));
    // Three information messages: the two refusals and the note about the missing joining method.
    EXPECT_EQ(prompts.count(Kind::Information), 3);
    // Nell is the one incoming person found for Grace in the period.
    EXPECT_EQ(window->LastGathering->incomingCount, 1);
    EXPECT_EQ(previewTitle, QStringLiteral("QEL Clerk Report Preview"));
    ASSERT_TRUE(previewed);
    EXPECT_TRUE(qel::report::dumpDocument(*previewed).contains(QStringLiteral("Nell New")));
    EXPECT_EQ(window->PrintStatusPanel->text(), QStringLiteral("  Finished."));
    // Gathering leaves the shared person table unfiltered.
    EXPECT_FALSE(person().isFiltered());
}

// Opening without a saved file shows the defaults and writes no file; saving then writes the
// changes, and a second window reads them back.
TEST_P(ClerkWindowsTest, ParametersRoundTripAndDefaultsAreNotWrittenBack)
{
    {
        auto window = clerkWindow();
        EXPECT_EQ(window->ReportTitleEdit->text(), QStringLiteral("Clerk's Membership Report"));
        EXPECT_TRUE(window->cbAddressChange->isChecked());
        EXPECT_FALSE(QFile::exists(QString(Program().DataPath) + QLatin1String(tClerkPrintParms::FileName)));
        window->OutputFormCombo->setCurrentIndex(2);
        // Output form 2 disables the summary choice; once reopened, it also disables the incoming
        // choice.
        EXPECT_FALSE(window->cbSummary->isEnabled());
        window->ReportTitleEdit->setText(QStringLiteral("Year's end"));
        window->cbInvertName->setChecked(true);
        window->rbScreen->setChecked(true);
        window->SaveParametersButtonClick();
    }
    auto again = clerkWindow();
    EXPECT_EQ(again->OutputFormCombo->currentIndex(), 2);
    EXPECT_EQ(again->ReportTitleEdit->text(), QStringLiteral("Year's end"));
    EXPECT_TRUE(again->cbInvertName->isChecked());
    EXPECT_FALSE(again->cbIncoming->isEnabled());
}

// The record keeps the destination as the printer (0) or the screen (1); a PDF file is kept as
// the screen, whose preview also saves one, and reads back without the record counting as damaged.
TEST_P(ClerkWindowsTest, TheDestinationIsKeptAsThePrinterOrTheScreen)
{
    using Choice = DestinationGroup::Choice;
    const struct {
        Choice chosen;
        char stored;
        Choice reopened;
    } cases[] = {{Choice::Printer, 0, Choice::Printer}, {Choice::Screen, 1, Choice::Screen}, {Choice::Pdf, 1, Choice::Screen}};
    const QString path = QString(Program().DataPath) + QLatin1String(tClerkPrintParms::FileName);
    for (const auto& c : cases) {
        {
            auto window = clerkWindow();
            window->Column->Destination->Choose(c.chosen);
            window->SaveParametersButtonClick();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Byte 51 of the record holds the destination.
        EXPECT_EQ(file.readAll().at(51), c.stored) << int(c.chosen);
        TClerkPrintControl again(db, store);
        again.FormShow();
        // A PDF destination is stored as the screen, so it reopens as the screen choice.
        EXPECT_EQ(again.Column->Destination->SavedChoice(), c.reopened) << int(c.chosen);
    }
    EXPECT_EQ(prompts.count(Kind::Warning), 0);
}

TEST_P(ClerkWindowsTest, EachReportAddressItemKeepsItsOwnReturnAddress)
{
    const TPreferences saved = Program().GlobalPreferences;
    // Return addresses 1 and 2 get four lines each, and address 0 is blanked line by line.
    for (int line = 0; line < 4; ++line) {
        Program().GlobalPreferences.setReturnAddresses(0, line, QString());
        Program().GlobalPreferences.setReturnAddresses(1, line, QStringLiteral("Second %1").arg(line));
        Program().GlobalPreferences.setReturnAddresses(2, line, QStringLiteral("Third %1").arg(line));
    }
    auto window = clerkWindow();
    ASSERT_EQ(window->ReportAddressCombo->count(), 2);
    // The first address is empty: the first item is the second address, not the first.
    window->ReportAddressCombo->setCurrentIndex(0);
    EXPECT_EQ(window->ReportAddressLines()[3], QStringLiteral("Second 3"));
    window->ReportAddressCombo->setCurrentIndex(1);
    EXPECT_EQ(window->ReportAddressLines()[0], QStringLiteral("Third 0"));
    // The report address text is the first line of the chosen address.
    EXPECT_EQ(window->Choices().reportAddressText, QStringLiteral("Third 0"));
    // Puts back the program-wide preferences for later tests.
    Program().GlobalPreferences = saved;
}

TEST_P(ClerkWindowsTest, PageTwoSavesJoiningDataWithTheDayOfTheChange)
{
    auto window = clerkWindow();
    qel::db::Table& people = window->ClerkIndividuals();
    ASSERT_TRUE(people.isOpen());
    // The find button goes to person 5 through this hook, with no dialog.
    window->FindIndividual = [] { return std::optional<qint32>(5); };
    window->FindIndividualsButtonClick();
    EXPECT_EQ(people.value(QStringLiteral("First Name")).toString(), QStringLiteral("James"));
    EXPECT_EQ(window->FirstNameEdit->text(), QStringLiteral("James"));
    qel::test::typeInto(window->SpecificsEdit, QStringLiteral("from First Church"));
    // Two-digit years are years gone by.
    QTest::keyClicks(window->JoiningEdit->lineEdit(), QStringLiteral("4/5/09"));
    // Committing turns the typed text into a date; the two-digit 09 becomes 2009.
    ASSERT_TRUE(window->JoiningEdit->commit());
    // Posting stores the specifics and the joining date and stamps Last Update with today's date.
    window->Navigator->BtnClick(RecordNavigator::nbPost);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Joining Specifics\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 5")).toString(),
              QStringLiteral("from First Church"));
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Joining\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 5")).toDate(),
              QDate(2009, 4, 5));
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Last Update\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 5")).toDate(),
              QDate::currentDate());
    // A change left on the page is kept when the window closes and the user says so.
    window->SpecificsEdit->clear();
    qel::test::typeInto(window->SpecificsEdit, QStringLiteral("by letter"));
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save the changes to this person's joining data?"));
    // With an unsaved change, closing asks first; Yes saves it and lets the window close.
    EXPECT_TRUE(window->FormClose());
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Joining Specifics\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 5")).toString(),
              QStringLiteral("by letter"));
}

// With PDF chosen, printing asks for a file name. The prompt is cancelled, and the start path it
// offered is Clerk.pdf in the data folder.
TEST_P(ClerkWindowsTest, TheReportFileIsOfferedInTheDataFolder)
{
    auto window = clerkWindow();
    addPerson(QStringLiteral("New"), QStringLiteral("Nell"), QStringLiteral("Active Member"), QDate(2009, 5, 1),
              {{QStringLiteral("Joining Method"), QStringLiteral("Transfer")}});
    window->rbPdf->setChecked(true);
    prompts.thenChooseSaveFile(std::nullopt);
    window->BeginPrintingButtonClick();
    ASSERT_EQ(prompts.count(Kind::SaveFile), 1);
    const QFileInfo offered(prompts.shown(Kind::SaveFile).front().start);
    EXPECT_EQ(QDir(offered.absolutePath()), QDir(qel::core::Program().DataPath.str()));
    EXPECT_EQ(offered.fileName(), QStringLiteral("Clerk.pdf"));
}

} // namespace

QEL_ON_EVERY_BACKEND(ClerkWindowsTest);
