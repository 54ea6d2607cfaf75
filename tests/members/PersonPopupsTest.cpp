/*
 * Tests of the person pop-up windows (pick lists, attendance, member reorder, visitation, work
 * info) and of how the records window opens them through RecordsWindowLinks. Each test runs on
 * MembersDataModuleTest: the small congregation seeded, the TDM data module with record rules,
 * linked family and people tables, and ScriptedPrompts answering message boxes. goToPerson moves
 * both shared tables to a household and member before a form is made, because the forms take their
 * person from those tables, as their titles show. Answers are queued with thenAnswer and the exact
 * question before the call that asks, and the results are checked with SQL through the fixture's
 * helpers.
 */
#include "MembersDataModule.h"

#include "core/settings/TPreferences.h"
#include "core/users/GroupRightsPolicy.h"
#include "members/popups/TFamMemUtilityForm.h"
#include "members/popups/TIndAttendanceForm.h"
#include "members/popups/TPickFromMenuForm.h"
#include "members/popups/TVisitationForm.h"
#include "members/popups/TWorkInfoForm.h"
#include "widgets/RecordNavigator.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "platform/ui/EditableGrid.h"
#include "support/ActiveWindow.h"
#include "support/CheckedModels.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

// No members of its own; it names the tests and reuses MembersDataModuleTest's setup.
class PersonPopupsTest : public MembersDataModuleTest {};

TEST_P(PersonPopupsTest, PicksAreAddedInListOrderAndAgainWhenAlreadyHeld)
{
    // The pick list order decides the order in which picked rows are added.
    Program().OfficesPickList = {"Deacon", "Elder", "Trustee", "Usher"};
    goToPerson(1, 1); // Bob holds Elder
    TPickFromMenuForm form;
    QList<int> edited;
    form.EditPickList = [&](int list) { edited << list; };
    // Prepare accepts Offices and refuses MemStat, as the end of the test shows.
    ASSERT_TRUE(form.Prepare(PickListId::Offices));
    const qel::test::CheckedModels checked(form);
    EXPECT_EQ(form.windowTitle(), "Pick Offices for Bob Anderson");
    EXPECT_EQ(form.ListLabel->text(), "Offices Pick List");
    // The single row is the Elder office Bob already holds.
    EXPECT_EQ(form.SelectionsList->model()->rowCount(), 1);

    // Chosen from the bottom up: the rows still come in list order.
    for (int line : {3, 0, 1})
        form.PickList->item(line)->setSelected(true);
    form.CopyToButtonClick();
    EXPECT_EQ(column("SELECT \"Office\" FROM \"Offices\" WHERE \"Indiv ID Num\" = 1 ORDER BY \"Offices ID Num\""),
              QStringList({"Elder", "Deacon", "Elder", "Usher"}));
    EXPECT_EQ(form.SelectionsList->model()->rowCount(), 4);

    // Removing asks with the item's name; No keeps it.
    form.table()->first();
    const QString item = form.table()->value("Office").toString();
    // The question quotes the first row's office. A No leaves all four rows and the following Yes
    // deletes one, leaving 3.
    prompts.thenAnswer(Answer::No, "Delete selected office : \r" + item + "?");
    form.RemoveItemButtonClick();
    prompts.thenAnswer(Answer::Yes, "Delete selected office : \r" + item + "?");
    form.RemoveItemButtonClick();
    EXPECT_EQ(count("Offices", "\"Indiv ID Num\" = 1"), 3);

    form.EditListButtonClick();
    // The Edit List button passes its list's number once to EditPickList.
    EXPECT_EQ(edited, QList<int>({3}));
    // Finish closes the pick table.
    form.Finish();
    EXPECT_FALSE(form.table()->isOpen());

    // The user lists take the user captions.
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser2, "Ministries");
    TPickFromMenuForm user;
    ASSERT_TRUE(user.Prepare(PickListId::User2));
    EXPECT_EQ(user.windowTitle(), "Pick Ministries for Bob Anderson");
    EXPECT_EQ(user.EditListButton->text(), "Edit Ministries pick list");
    EXPECT_FALSE(user.Prepare(PickListId::MemStat));
}

TEST_P(PersonPopupsTest, AttendanceFilterTakesAnEventWithAnApostrophe)
{
    Program().AttendanceEventsPickList = {"Church", "Men's Breakfast"};
    // The apostrophe is bound as a parameter here; the test checks that filtering on it raises no
    // error. With the seeded row, Bob has three attendance rows.
    db.exec("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") VALUES (1, '2009-03-02', ?)",
            {QStringLiteral("Men's Breakfast")});
    db.exec("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") VALUES (1, '2009-03-09', ?)",
            {QStringLiteral("Men's Breakfast")});
    dm->tbAttendance->open();
    goToPerson(1, 1);
    TIndAttendanceForm form;
    form.FormShow();
    const qel::test::CheckedModels checked(form);
    // FormShow makes attendance the active module, and a successful FormClose restores
    // amNamesEntry.
    EXPECT_EQ(Program().ActiveModule, amIndAttendance);
    EXPECT_EQ(form.windowTitle(), "Attendance for Bob Anderson");
    EXPECT_EQ(form.AttGrid->model()->rowCount(), 3);
    EXPECT_EQ(form.FilterSelectCombo->placeholderText(), "Events list");
    EXPECT_EQ(form.FilterSelectCombo->currentIndex(), -1);

    // No event chosen: a message, and the filter stays off.
    form.FilterButtonClick();
    EXPECT_EQ(prompts.lastText(), "You need to select an event from\rthe events list to use as the filter.");
    EXPECT_EQ(form.FilterButton->text(), "Filter list");

    // Index 1 is "Men's Breakfast", so the filter shows the two rows added above.
    form.FilterSelectCombo->setCurrentIndex(1);
    form.FilterButtonClick();
    EXPECT_EQ(form.FilterButton->text(), "Remove Filter");
    EXPECT_FALSE(form.FilterSelectCombo->isEnabled());
    EXPECT_EQ(form.AttGrid->model()->rowCount(), 2);
    EXPECT_EQ(prompts.count(Kind::Error), 0);

    // Removing the filter re-enables the combo, clears its choice and brings back all three rows.
    form.FilterButtonClick();
    EXPECT_EQ(form.FilterButton->text(), "Filter list");
    EXPECT_TRUE(form.FilterSelectCombo->isEnabled());
    EXPECT_EQ(form.FilterSelectCombo->currentIndex(), -1);
    EXPECT_EQ(form.AttGrid->model()->rowCount(), 3);

    // The date title flips the order by date.
    EXPECT_EQ(form.AttGrid->model()->index(0, 0).data(Qt::EditRole).toDate(), QDate(2009, 3, 1));
    // Clicking the date title reverses the date order, while clicking Event leaves the first row
    // unchanged.
    form.TitleClick("Event Date");
    EXPECT_EQ(form.AttGrid->model()->index(0, 0).data(Qt::EditRole).toDate(), QDate(2009, 3, 9));
    form.TitleClick("Event");
    EXPECT_EQ(form.AttGrid->model()->index(0, 0).data(Qt::EditRole).toDate(), QDate(2009, 3, 9));

    // A new row left empty is not saved and asks nothing; a row typed in and still being edited
    // is saved on closing when the user says so, and the layout is kept.
    form.AttGrid->InsertRow();
    ASSERT_TRUE(form.FormClose());
    EXPECT_EQ(count("Attendance", "\"Indiv ID Num\" = 1"), 3);
    form.AttGrid->InsertRow();
    dm->tbAttendance->setValue("Event Date", QDate(2009, 4, 5));
    dm->tbAttendance->setValue("Event", "Church");
    prompts.thenAnswer(Answer::Yes, "Save this attendance record?");
    ASSERT_TRUE(form.FormClose());
    EXPECT_EQ(Program().ActiveModule, amNamesEntry);
    EXPECT_EQ(count("Attendance", "\"Indiv ID Num\" = 1"), 4);
    // The layout file records the first grid column's field.
    QSettings ini(TIndAttendanceForm::LayoutFile(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("Att Grid/Field0").toString(), "Event Date");
}

TEST_P(PersonPopupsTest, ReorderKeepsEachMembersNumberOnItsLine)
{
    // Two members with the same Goes By and status, and one whose Goes By fills its field.
    db.exec("UPDATE \"Individuals\" SET \"Goes By\" = 'Bob', \"Family Status\" = 'Husband' WHERE \"Indiv ID Num\" = 3");
    db.exec("UPDATE \"Individuals\" SET \"Goes By\" = ? WHERE \"Indiv ID Num\" = 2", {QStringLiteral("Maryellen Christabel")});
    // The people table is refreshed so it sees the SQL updates.
    person().refresh();
    goToPerson(1, 1);
    TFamMemUtilityForm form;
    form.FormShow();
    EXPECT_EQ(form.ReorderFamilyID, 1);
    EXPECT_EQ(form.Lines(), QStringList({"Bob  (Husband)", "Maryellen Christabel  (Wife)", "Bob  (Husband)"}));
    // Up is disabled on the first line.
    EXPECT_FALSE(form.sbUp->isEnabled());

    // The arrows exchange the selected line with its neighbour; the selection keeps its place.
    form.ListBox->setCurrentRow(2);
    EXPECT_TRUE(form.sbUp->isEnabled());
    form.sbUpClick();
    EXPECT_EQ(form.LineIDs(), QList<qint32>({1, 3, 2}));
    EXPECT_EQ(form.ListBox->currentRow(), 2);
    form.ListBox->setCurrentRow(1);
    form.sbUpClick();
    EXPECT_EQ(form.LineIDs(), QList<qint32>({3, 1, 2}));
    form.MoveLine(0, 2); // a drag of the first line to the bottom
    EXPECT_EQ(form.LineIDs(), QList<qint32>({1, 2, 3}));
    form.ListBox->setCurrentRow(1);
    form.sbDownClick();
    form.ListBox->setCurrentRow(2);
    form.sbDownClick(); // the last line stays
    EXPECT_EQ(form.LineIDs(), QList<qint32>({1, 3, 2}));

    // Saving writes the ranks in line order and accepts the dialog without an information prompt.
    form.SaveChangesButtonClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.count(Kind::Information), 0);
    EXPECT_EQ(column("SELECT \"Indiv ID Num\" FROM \"Individuals\" WHERE \"Family ID Num\" = 1 ORDER BY \"Family Rank Order\""),
              QStringList({"1", "3", "2"}));

    // A member that left the household meanwhile is reported and keeps its rank.
    EXPECT_EQ(SaveMemberOrder(person(), 1, {2, 6, 1}), QList<int>({2}));
    EXPECT_EQ(stored("SELECT \"Family Rank Order\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 6").toInt(), 1);
}

TEST_P(PersonPopupsTest, VisitationIsRefusedUpFrontToAGroupWithoutTheRight)
{
    // Installs rights for a group without Visitation, checked as soon as the window is shown.
    InstallGroupRights(db, QStringLiteral("Attendance Only"));
    goToPerson(1, 1);
    TVisitationForm form;
    form.FormShow();
    EXPECT_EQ(prompts.count(Kind::Warning), 1);
    EXPECT_EQ(prompts.lastText(), "You do not have rights to use Visitation.");
    EXPECT_EQ(prompts.count(Kind::Error), 0);
    // The refusal leaves the visits table closed and the grid disabled, yet closing still
    // succeeds.
    EXPECT_FALSE(dm->tbVisitation->isOpen());
    EXPECT_FALSE(form.VisitsGrid->isEnabled());
    EXPECT_TRUE(form.FormClose());
}

TEST_P(PersonPopupsTest, AVisitTypedAfterTheNavigatorsInsertLandsInTheNewRow)
{
    goToPerson(1, 1);
    TVisitationForm form;
    form.FormShow();
    const qel::test::CheckedModels checked(form);
    // The form must be shown and active so that key clicks reach the widget that has focus.
    ASSERT_TRUE(qel::test::showActive(form));
    auto* navigator = form.findChild<RecordNavigator*>("DBNavigator1");
    ASSERT_TRUE(navigator);
    QTest::mouseClick(navigator->button(RecordNavigator::nbInsert), Qt::LeftButton);
    ASSERT_EQ(dm->tbVisitation->state(), qel::db::DatasetState::Insert);
    // The secretary types the date, Tab, the visitor, Tab: nothing is lost on the button.
    // Each key goes where the focus is then, as a keyboard's would.
    for (const QString typed : {"6/7/2009", "Elder Bob"}) {
        for (const QChar c : typed)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(prompts.count(Kind::Error), 0) << qPrintable(prompts.lastText());
    prompts.thenAnswer(Answer::Yes, "Save this visit?");
    EXPECT_TRUE(form.FormClose());
    EXPECT_EQ(stored("SELECT \"Visitor\" FROM \"Visits\" WHERE \"Indiv ID Num\" = 1 AND \"Visit Date\" = '2009-06-07'")
                  .toString(),
              "Elder Bob");
}

// Visits and attendance lie behind: a two-digit year typed for one is in the hundred years up to
// this one ("3/5/45" was read as 2045).
TEST_P(PersonPopupsTest, ATwoDigitYearTypedForAVisitOrAnAttendanceLiesBehind)
{
    // A year 81 years back lies within the hundred years up to now, but its two digits read
    // forward would give a year 19 years ahead (81 back plus 100).
    const int longAgo = QDate::currentDate().year() - 81; // 1945 in 2026
    // Zero-padded to two digits, so a year ending in 05 is typed as "05".
    const QString typed = QStringLiteral("3/5/%1").arg(longAgo % 100, 2, 10, QLatin1Char('0'));
    const QString expected = QDate(longAgo, 3, 5).toString(Qt::ISODate);
    Program().AttendanceEventsPickList = {"Church"};
    goToPerson(1, 1);
    // Shows the form active, focuses the grid, inserts a row, moves to its first column, then
    // types each cell followed by Tab.
    const auto typeRow = [](QWidget& form, qel::ui::EditableGrid& grid, const QStringList& cells) {
        ASSERT_TRUE(qel::test::showActive(form));
        grid.setFocus();
        grid.InsertRow();
        grid.setCurrentIndex(grid.model()->index(grid.currentIndex().row(), 0));
        for (const QString& cell : cells) {
            for (const QChar c : cell)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    };
    {
        TVisitationForm form;
        form.FormShow();
        const qel::test::CheckedModels checked(form);
        typeRow(form, *form.VisitsGrid, {typed, "Elder Bob"});
        prompts.thenAnswer(Answer::Yes, "Save this visit?");
        EXPECT_TRUE(form.FormClose());
    }
    {
        TIndAttendanceForm form;
        form.FormShow();
        const qel::test::CheckedModels checked(form);
        typeRow(form, *form.AttGrid, {typed, "Church"}); // Tab out of the last cell saves the row
        EXPECT_TRUE(form.FormClose());
    }
    EXPECT_EQ(prompts.count(Kind::Error), 0) << qPrintable(prompts.lastText());
    EXPECT_EQ(stored("SELECT \"Visit Date\" FROM \"Visits\" WHERE \"Visitor\" = 'Elder Bob'").toString(), expected);
    // Sorted by Att ID Num descending to read the newest of Bob's Church rows.
    EXPECT_EQ(stored("SELECT \"Event Date\" FROM \"Attendance\" WHERE \"Event\" = 'Church' AND \"Indiv ID Num\" = 1 "
                     "ORDER BY \"Att ID Num\" DESC")
                  .toString(),
              expected);
}

TEST_P(PersonPopupsTest, TheRecordsWindowOpensThePopupsAndFollowsWhatTheyChanged)
{
    // Mary, member 2, starts with one visit, which the visitation window below expects to find.
    db.exec("INSERT INTO \"Visits\" (\"Indiv ID Num\", \"Visit Date\", \"Visitor\") VALUES (2, '2009-01-10', 'Pastor')");
    RecordsWindowLinks links;
    QList<std::pair<PickListId, qint32>> picks;
    links.PickFromList = [&](PickListId list, qint32 id) { picks.append({list, id}); };
    // The reorder link saves 3, 2, 1 directly in place of showing the reorder window.
    links.ReorderMembers = [&] {
        EXPECT_TRUE(SaveMemberOrder(person(), 1, {3, 2, 1}).isEmpty());
        return int(QDialog::Accepted);
    };
    links.Visitation = [&] {
        TVisitationForm window;
        window.FormShow();
        const qel::test::CheckedModels checked(window);
        EXPECT_EQ(window.windowTitle(), "Visitation records for Mary Anderson");
        EXPECT_EQ(window.VisitsGrid->model()->rowCount(), 1);
        window.VisitsGrid->InsertRow();
        dm->tbVisitation->setValue("Visit Date", QDate(2009, 6, 7));
        dm->tbVisitation->setValue("Visitor", "Elder Bob");
        dm->tbVisitation->setValue("Visit Type", "Hospital");
        prompts.thenAnswer(Answer::Yes, "Save this visit?");
        EXPECT_TRUE(window.FormClose());
        // VisitPosted reports to the records window whether a visit was saved.
        return window.VisitPosted;
    };
    TEnterModifyNamesForm records(nullptr, links);
    records.ActivateTables();
    records.FormActivate();
    // Page 1 is Mary's tab, so the popups work on her.
    records.NamePages->setCurrentIndex(1);
    ASSERT_EQ(person().value("Goes By").toString(), "Mary");

    // After the visit is saved, Last Visit holds the new date, the visits table is closed and the
    // active module is restored.
    records.FlexVisitation->trigger();
    EXPECT_EQ(stored("SELECT \"Last Visit\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 2").toString(), "2009-06-07");
    EXPECT_FALSE(dm->tbVisitation->isOpen());
    EXPECT_EQ(Program().ActiveModule, amNamesEntry);

    // The list grid's double-click opens the pick window on the list shown.
    records.SelectChildList(PickListId::Talents);
    // The double-click on the list grid calls PickFromList with the shown list and Mary's key.
    QTest::mouseDClick(records.FieldsTable->viewport(), Qt::LeftButton);
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0], std::make_pair(PickListId::Talents, qint32(2)));

    // After a reorder the tabs follow the new ranks, from the first member.
    records.sbMoveFamilyMember->click();
    QStringList tabs;
    for (int i = 0; i < records.NamePages->count(); ++i)
        tabs << records.NamePages->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Tom", "Mary", "Bob"}));
    EXPECT_EQ(records.NamePages->currentIndex(), 0);
    EXPECT_EQ(person().value("Goes By").toString(), "Tom");
}

TEST_P(PersonPopupsTest, WorkInformationEditsTheShownPerson)
{
    goToPerson(2, 4);
    TWorkInfoForm form;
    // The title comes from the person made current by goToPerson.
    EXPECT_EQ(form.windowTitle(), "Work info for Susan Baker");
    // Typing into the memo edits the people table's current row, which post then saves.
    QTest::keyClicks(form.OccMemo, "Teacher at Lincoln School");
    person().post();
    EXPECT_EQ(stored("SELECT \"Occupation Info\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 4").toString(),
              "Teacher at Lincoln School");
}


QEL_ON_EVERY_BACKEND(PersonPopupsTest);

} // namespace
