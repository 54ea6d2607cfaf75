/*
 * Tests the offices and nominating-committee window page by page: offices of the current person,
 * holders of one office, committees with their offices and members, copies into OfficesHistory,
 * initial term dates, group rights and the committee printouts. The fixture replaces the person
 * lookup with chooseNext, so a test decides whom a lookup returns, or cancels it by leaving
 * chooseNext empty. Data is checked through the data module's tables, the form's OTSQL query and
 * direct counts of rows. Prompts are scripted ahead of the calls that ask them, and the preview
 * dialogs are replaced so that no modal window blocks.
 */
#include "OfficesSet.h"

#include "modules/offices/NomComPrintPage.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "core/users/GroupRightsPolicy.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/report/PreviewPages.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/ModalShow.h"
#include "support/ActiveWindow.h"
#include "support/CheckedModels.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

class OfficesWindowTest : public OfficesSetTest {
protected:
    // Builds the form on the test database with the lookup replaced, then shows it.
    std::unique_ptr<TOfficesAndNomComForm> window()
    {
        auto form = std::make_unique<TOfficesAndNomComForm>(db);
        form->LookupIndividual = [this]() { return chooseNext; };
        form->FormShow();
        checked = std::make_unique<qel::test::CheckedModels>(*form);
        return form;
    }

    void findPerson(TOfficesAndNomComForm& form, const QString& typed)
    {
        form.Names->Search(typed);
    }

    void chooseOffice(TOfficesAndNomComForm& form, const QString& office)
    {
        // The page is switched to By Office before the office is chosen, as a user would have to
        // do.
        form.NomComPages->setCurrentIndex(TOfficesAndNomComForm::pgByOffice);
        form.OfficesCombo->setCurrentIndex(form.OfficesCombo->findText(office));
        form.OfficesComboChange();
    }

    // Names of the holders in OTSQL's order, as Goes By and last name; a closed query gives an
    // empty list, and the loop also stops at the last record by its position.
    QStringList holders(TOfficesAndNomComForm& form)
    {
        QStringList names;
        qel::db::Query& q = form.OTSQL();
        if (!q.isOpen())
            return names;
        for (q.first(); !q.eof(); q.next()) {
            names << q.value(QStringLiteral("Goes By")).toString() + QLatin1Char(' ') + q.value(QStringLiteral("Last Name")).toString();
            if (q.position() == q.recordCount() - 1)
                break;
        }
        return names;
    }

    // With no condition, every history row is counted.
    int historyRows(const QString& where = QStringLiteral("1 = 1"), const QVariantList& values = {})
    {
        return count(QStringLiteral("OfficesHistory"), where, values);
    }

    // The person the next lookup returns; empty acts as a cancelled lookup.
    std::optional<qint32> chooseNext;
    std::unique_ptr<qel::test::CheckedModels> checked;
};

TEST_P(OfficesWindowTest, OpensOnNamesWithOfficesOfTheCurrentPerson)
{
    auto form = window();
    EXPECT_EQ(Program().ActiveModule, amOfficesNomCom);
    EXPECT_FALSE(person().masterLink().has_value());
    // "Bak" lands on Jim Baker first, because names sort by last name and then Goes By.
    findPerson(*form, QStringLiteral("Bak"));
    EXPECT_EQ(person().value("Last Name").toString(), "Baker");
    EXPECT_EQ(person().value("Goes By").toString(), "Jim"); // last name, then Goes By
    form->Names->SearchEdit()->setText(QStringLiteral("Baker"));
    // Moving to Sue also moves Offices onto her Deaconess row.
    person().next();
    EXPECT_EQ(person().value("Goes By").toString(), "Sue");
    ASSERT_TRUE(dm->tbOffices->hasRecord());
    EXPECT_EQ(dm->tbOffices->value("Office").toString(), "Deaconess");

    // A look at her family leaves her chosen, named in the search box, and her offices on screen.
    qint32 familyShownFor = 0;
    // The family window is replaced by a recorder of the person's ID.
    form->ShowFamily = [&](qint32, qint32 indivId) { familyShownFor = indivId; };
    form->NamesListMouseUp();
    EXPECT_EQ(familyShownFor, 4);
    EXPECT_EQ(form->Names->SearchEdit()->text(), QStringLiteral("Baker, Sue"));
    EXPECT_EQ(person().value("Goes By").toString(), "Sue");
    EXPECT_EQ(dm->tbOffices->value("Office").toString(), "Deaconess");
    EXPECT_TRUE(form->FormClose());
}

TEST_P(OfficesWindowTest, HistoryCopiesAddRowsAndKeepTheOffices)
{
    // Person 1 now holds Elder and the long office; the long office's name takes up the whole
    // width of the column.
    addOffice(1, LongOffice, QStringLiteral("Chair"), QDate(2010, 12, 31));
    auto form = window();
    findPerson(*form, QStringLiteral("Anderson"));
    ASSERT_EQ(person().value("Indiv ID Num").toInt(), 1);
    ASSERT_TRUE(dm->tbOffices->locate({"Office"}, {LongOffice}));

    // Each copy adds a row, so two clicks give two rows; the term end is copied and the empty term
    // start stays null.
    form->Copyselecteditemtohistory1Click();
    form->Copyselecteditemtohistory1Click(); // twice gives two
    EXPECT_EQ(historyRows("\"Office\" = ?", {LongOffice}), 2); // the whole 30 characters
    EXPECT_EQ(stored("SELECT \"Term End\" FROM \"OfficesHistory\" WHERE \"Office\" = ?", {LongOffice}).toString(), "2010-12-31");
    EXPECT_TRUE(stored("SELECT \"Term Start\" FROM \"OfficesHistory\" WHERE \"Office\" = ?", {LongOffice}).isNull());

    // All of Bob's offices, two, are copied, giving four history rows, while his Offices rows
    // stay.
    form->Copyallofnamesitemstohistory1Click(); // Elder and the long office
    EXPECT_EQ(historyRows("\"Indiv ID Num\" = 1"), 4);
    EXPECT_EQ(count("Offices", "\"Indiv ID Num\" = 1"), 2);

    // A person without offices: nothing is copied.
    findPerson(*form, QStringLiteral("Carter"));
    ASSERT_FALSE(dm->tbOffices->hasRecord());
    form->Copyselecteditemtohistory1Click();
    form->Copyallofnamesitemstohistory1Click();
    EXPECT_EQ(historyRows(), 4);

    // Every Offices row of every person is copied, three here, so the total rises from 4 to 7.
    form->Copyallcurrentsofficesofallnamestohistory1Click();
    EXPECT_EQ(historyRows(), 7);
    // Offices still follows the current person.
    ASSERT_TRUE(dm->tbOffices->masterLink().has_value());
    EXPECT_EQ(dm->tbOffices->masterLink()->master, dm->tbIndivInfo);
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}

// Entering a term column fills it from the matching initial date only when the initial date is set
// and the column is empty, and posts the row at once.
TEST_P(OfficesWindowTest, TermInitialDatesFillOnlyEmptyTermDates)
{
    addOffice(6, QStringLiteral("Elder"), QString(), QDate(2011, 6, 30));
    auto form = window();
    findPerson(*form, QStringLiteral("Carter"));
    ASSERT_TRUE(dm->tbOffices->hasRecord());

    // An empty initial date writes nothing.
    form->TermEditorEntered(QStringLiteral("Term Start"));
    EXPECT_TRUE(stored("SELECT \"Term Start\" FROM \"Offices\" WHERE \"Indiv ID Num\" = 6").isNull());

    form->TermStartInitialEdit->setDate(QDate(2009, 1, 1));
    form->TermEndInitialEdit->setDate(QDate(2009, 12, 31));
    form->TermEditorEntered(QStringLiteral("Term Start"));
    form->TermEditorEntered(QStringLiteral("Term End")); // already set: left alone
    EXPECT_EQ(stored("SELECT \"Term Start\" FROM \"Offices\" WHERE \"Indiv ID Num\" = 6").toString(), "2009-01-01");
    EXPECT_EQ(stored("SELECT \"Term End\" FROM \"Offices\" WHERE \"Indiv ID Num\" = 6").toString(), "2011-06-30");
    EXPECT_FALSE(dm->tbOffices->isEditing());

    // The history view takes no initial dates.
    form->ShowView(TOfficesAndNomComForm::vwHistory);
    EXPECT_FALSE(form->HistoryButton->isVisibleTo(form.get()));
    form->TermEditorEntered(QStringLiteral("Term Start"));
    EXPECT_EQ(historyRows(), 0);
}

// Tabbing from Position into Term Start shows the initial date in the editor and already stores
// it.
TEST_P(OfficesWindowTest, TabbingIntoTermStartShowsTheInitialDate)
{
    addOffice(6, QStringLiteral("Elder"));
    auto form = window();
    ASSERT_TRUE(qel::test::showActive(*form));
    findPerson(*form, QStringLiteral("Carter"));
    form->TermStartInitialEdit->setDate(QDate(2009, 1, 1));
    qel::ui::EditableGrid& grid = *form->OfficesGrid;
    const QModelIndex position = grid.model()->index(0, grid.dataModel()->columnOf("Position"));
    grid.setCurrentIndex(position);
    grid.edit(position);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The Tab goes to the widget that has focus, the editor of Position.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "1/1/2009");
    EXPECT_EQ(stored("SELECT \"Term Start\" FROM \"Offices\" WHERE \"Indiv ID Num\" = 6").toString(), "2009-01-01");
}

// An office added through the navigator goes to the current person, Helen Carter (6).
TEST_P(OfficesWindowTest, OfficeInsertedByKeyboardNeedsAnOffice)
{
    auto form = window();
    ASSERT_TRUE(qel::test::showActive(*form));
    findPerson(*form, QStringLiteral("Carter"));
    form->OffsNav->BtnClick(RecordNavigator::nbInsert);
    ASSERT_EQ(dm->tbOffices->state(), qel::db::DatasetState::Insert);
    // A blank office is refused by the data module's rule; the row stays in edit.
    EXPECT_THROW(dm->tbOffices->post(), qel::db::ValidationError);
    // After the office is set, the same post succeeds.
    dm->tbOffices->setValue("Office", QStringLiteral("St. Mary's Guild"));
    dm->tbOffices->post();
    EXPECT_EQ(count("Offices", "\"Indiv ID Num\" = 6 AND \"Office\" = ?", {QStringLiteral("St. Mary's Guild")}), 1);
}

// On the By Office page the list shows the holders of one office, and the Offices row beside it
// follows the holder who is selected.
TEST_P(OfficesWindowTest, HoldersOfAnOfficeAreAddedEditedAndRemoved)
{
    addOffice(2, QStringLiteral("St. Mary's Guild"), QStringLiteral("Chair"));
    addOffice(5, QStringLiteral("St. Mary's Guild"));
    auto form = window();

    // No office chosen: the lookup is not even shown.
    form->NomComPages->setCurrentIndex(TOfficesAndNomComForm::pgByOffice);
    // A person is ready, but with no office chosen the lookup is never asked.
    chooseNext = 6;
    form->AddANameButtonClick();
    EXPECT_EQ(prompts.lastText(), "You must select an office first.");

    chooseOffice(*form, QStringLiteral("St. Mary's Guild"));
    EXPECT_EQ(holders(*form), (QStringList{"Mary Anderson", "Jim Baker"}));
    // Helen Carter (6) comes from the lookup and is appended to the list.
    form->AddANameButtonClick();
    EXPECT_EQ(holders(*form), (QStringList{"Mary Anderson", "Jim Baker", "Helen Carter"}));
    chooseNext.reset();
    form->AddANameButtonClick(); // cancelled: nothing added
    EXPECT_EQ(count("Offices", "\"Office\" = ?", {QStringLiteral("St. Mary's Guild")}), 3);

    // The row beside the list is the selected holder's row of this office.
    ASSERT_TRUE(form->OTSQL().locate({"Last Name"}, {QStringLiteral("Anderson")}));
    ASSERT_TRUE(dm->tbOffices->hasRecord());
    EXPECT_EQ(dm->tbOffices->value("Position").toString(), "Chair");
    form->TermStartInitialEdit->setDate(QDate(2009, 2, 1));
    // The start date is filled from the initial date and written to Mary Anderson's row.
    form->TermDateEditEnter(form->oStartDateEdit);
    EXPECT_EQ(form->oStartDateEdit->date(), QDate(2009, 2, 1));
    EXPECT_EQ(stored("SELECT \"Term Start\" FROM \"Offices\" WHERE \"Indiv ID Num\" = 2").toString(), "2009-02-01");

    // Refused, then confirmed removal of exactly the selected holder's row.
    ASSERT_TRUE(form->OTSQL().locate({"Last Name"}, {QStringLiteral("Baker")}));
    // The confirmation names the person and the office; No leaves all three rows.
    prompts.thenAnswer(Answer::No, QStringLiteral("Are you sure you want to remove Jim Baker\rfrom the St. Mary's Guild list?"));
    form->RemoveButtonClick();
    EXPECT_EQ(count("Offices", "\"Office\" = ?", {QStringLiteral("St. Mary's Guild")}), 3);
    prompts.thenAnswer(Answer::Yes);
    form->RemoveButtonClick();
    EXPECT_EQ(holders(*form), (QStringList{"Mary Anderson", "Helen Carter"}));
    EXPECT_EQ(count("Offices", "\"Indiv ID Num\" = 5"), 0);

    // An office nobody holds: an empty list and no row to edit.
    chooseOffice(*form, QStringLiteral("Elder"));
    chooseOffice(*form, LongOffice);
    EXPECT_TRUE(holders(*form).isEmpty());
    EXPECT_FALSE(dm->tbOffices->hasRecord());

    // Back on the names page Offices follows the person again.
    form->NomComPages->setCurrentIndex(TOfficesAndNomComForm::pgByName);
    // Returning to By Name links Offices to the people table again.
    EXPECT_EQ(dm->tbOffices->masterLink()->master, dm->tbIndivInfo);
}

TEST_P(OfficesWindowTest, CommitteesMembersAndOffices)
{
    const qint32 worship = addCommittee(QStringLiteral("Worship"));
    const qint32 finance = addCommittee(QStringLiteral("Finance"));
    insert("NomComOffices", "Comm Office ID Num", {{"Comm ID Num", finance}, {"Office", QStringLiteral("Treasurer")}});
    insert("NomComMembers", "Comm Mem ID Num", {{"Comm ID Num", finance}, {"Indiv ID Num", 1}, {"Last Name", "Anderson"}, {"Goes By", "Bob"}});
    auto form = window();
    form->NomComPages->setCurrentIndex(TOfficesAndNomComForm::pgCommittees);
    ASSERT_TRUE(dm->tbNomComID->locate({"Comm ID Num"}, {worship}));

    // Offices from the pick list are added in pick-list order, each only once even after two
    // clicks, and the blank entry is skipped; Finance keeps its own office.
    form->AddAllOfficesClick();
    form->AddAllOfficesClick(); // twice: each office once, empty items left out
    EXPECT_EQ(committeeOffices(worship),
              (QStringList{"Elder", "Deaconess", "St. Mary's Guild", LongOffice}));
    EXPECT_EQ(committeeOffices(finance), QStringList{"Treasurer"});

    // Leadership and members from the lookup.
    chooseNext = 4;
    // The leader field is filled with the chosen person's name as Goes By followed by last name.
    form->LeaderComboDropDown(QStringLiteral("Leader"));
    EXPECT_EQ(stored("SELECT \"Leader\" FROM \"NomComID\" WHERE \"Comm ID Num\" = ?", {worship}).toString(), "Sue Baker");
    form->MemberInserted();
    EXPECT_EQ(count("NomComMembers", "\"Comm ID Num\" = ? AND \"Indiv ID Num\" = 4 AND \"Goes By\" = 'Sue'", {worship}), 1);
    chooseNext.reset();
    // A cancelled lookup leaves the new member row in insert mode; it is cancelled here so the
    // clearing below starts from a posted state.
    form->MemberInserted(); // cancelled: the new row stays for the user
    EXPECT_EQ(dm->tbNomComMem->state(), qel::db::DatasetState::Insert);
    dm->tbNomComMem->cancel();

    // Clearing one committee leaves the other.
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Are you sure?"));
    form->Clearoffices1Click();
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Are you sure?"));
    form->Clearcommitteemembers1Click();
    EXPECT_TRUE(committeeOffices(worship).isEmpty());
    EXPECT_EQ(count("NomComMembers", "\"Comm ID Num\" = ?", {worship}), 0);
    EXPECT_EQ(committeeOffices(finance), QStringList{"Treasurer"});
    EXPECT_EQ(count("NomComMembers", "\"Comm ID Num\" = ?", {finance}), 1);

    // After No, both committees are still there; after Yes, all three committee tables are empty
    // but NomComID stays open.
    prompts.thenAnswer(Answer::No, QStringLiteral("Are you sure? This erases EVERYTHING!"));
    form->ClearAllButtonClick();
    EXPECT_EQ(count("NomComID"), 2);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Are you sure? This erases EVERYTHING!"));
    form->ClearAllButtonClick();
    EXPECT_EQ(count("NomComID") + count("NomComMembers") + count("NomComOffices"), 0);
    EXPECT_TRUE(dm->tbNomComID->isOpen());
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}

TEST_P(OfficesWindowTest, AGroupThatMayNotPostSeesTheEditingCommandsGreyed)
{
    // A read-only group: the window greys or hides every command that would post.
    InstallGroupRights(db, QStringLiteral("Read Only Full Access"));
    auto form = window();
    EXPECT_FALSE(form->MayEdit());
    EXPECT_FALSE(form->HistoryButton->isEnabled());
    EXPECT_FALSE(form->AddANameButton->isEnabled());
    EXPECT_FALSE(form->ClearAllButton->isEnabled());
    EXPECT_TRUE(form->OffsNav->button(RecordNavigator::nbInsert)->isHidden());
    // The policy is removed from the connection before the test ends.
    db.setAccessPolicy(nullptr);
}

TEST_P(OfficesWindowTest, TheCommitteePreviewOpensMaximisedAtActualSize)
{
    const qint32 finance = addCommittee(QStringLiteral("Finance"));
    insert("NomComMembers", "Comm Mem ID Num", {{"Comm ID Num", finance}, {"Indiv ID Num", 1}, {"Last Name", "Anderson"}, {"Goes By", "Bob"}});
    auto form = window();
    NomComPrintPage& page = *form->PrintPage;
    page.OutputFormCombo->setCurrentIndex(int(NomComPrintPage::OutputForm::FullCommittee));
    page.rbScreen->setChecked(true);
    int shown = 0;
    // The preview dialog is handed to this function instead of being shown modally; it checks that
    // the dialog is maximised at zoom 1.0 and returns Accepted so printing goes on.
    const qel::ui::ModalShowOverride preview([&](QDialog& dialog) {
        ++shown;
        EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
        auto* pages = dialog.findChild<qel::report::PreviewPages*>();
        EXPECT_NE(pages, nullptr);
        if (pages) {
            EXPECT_DOUBLE_EQ(pages->zoomFactor(), 1.0);
        }
        return int(QDialog::Accepted);
    });
    page.BeginPrintingButtonClick();
    EXPECT_EQ(shown, 1);
}

// A committee printout of nobody says so and shows no preview: the nomination forms of a
// committee without offices, the full list without members or with only a member whose person
// is gone; the same printouts with an office or a member print.
TEST_P(OfficesWindowTest, EveryCommitteePrintoutOfNobodySaysSo)
{
    // Expected texts with \r as the line break.
    const QString noOffices = QStringLiteral("No offices were found for the committee you selected.\rChoose another to print.");
    const QString noMembers =
        QStringLiteral("No names were found in the nominating committees.\rAdd members to a committee to print the list.");
    const qint32 finance = addCommittee(QStringLiteral("Finance"));
    const auto addMember = [&](qint32 indivId) {
        insert("NomComMembers", "Comm Mem ID Num",
               {{"Comm ID Num", finance}, {"Indiv ID Num", indivId}, {"Last Name", "Anderson"}, {"Goes By", "Bob"}});
    };
    struct Row {
        const char* name;
        NomComPrintPage::OutputForm form;
        std::function<void()> add;
        QString says;  // empty: the preview shows
    };
    const Row rows[] = {
        {"forms of a committee without offices", NomComPrintPage::OutputForm::NominationForms, [] {}, noOffices},
        {"list without members", NomComPrintPage::OutputForm::FullCommittee, [] {}, noMembers},
        {"list of a member whose person is gone", NomComPrintPage::OutputForm::FullCommittee, [&] { addMember(9999); }, noMembers},
        {"forms of a committee with an office", NomComPrintPage::OutputForm::NominationForms,
         [&] { insert("NomComOffices", "Comm Office ID Num", {{"Comm ID Num", finance}, {"Office", QStringLiteral("Treasurer")}}); },
         QString()},
        {"list with a member", NomComPrintPage::OutputForm::FullCommittee, [&] { addMember(1); }, QString()},
    };
    int shown = 0;
    const qel::ui::ModalShowOverride preview([&](QDialog&) {
        ++shown;
        return int(QDialog::Accepted);
    });
    auto form = window();
    form->NomComPages->setCurrentIndex(TOfficesAndNomComForm::pgCommittees);
    ASSERT_TRUE(dm->tbNomComID->locate({"Comm ID Num"}, {finance}));
    NomComPrintPage& page = *form->PrintPage;
    // Rows run in order and their additions add up: the gone member (9999) still gives no names,
    // then an office and finally a real member make the printouts show.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.add();
        page.OutputFormCombo->setCurrentIndex(int(row.form));
        page.rbScreen->setChecked(true);
        // Prompts and the preview count are cleared for each row, so each row's checks see only
        // its own run.
        prompts.clear();
        shown = 0;
        page.BeginPrintingButtonClick();
        EXPECT_EQ(shown, row.says.isEmpty() ? 1 : 0);
        EXPECT_EQ(prompts.count(Kind::Information), row.says.isEmpty() ? 0 : 1);
        if (!row.says.isEmpty()) {
            EXPECT_EQ(prompts.lastText(), row.says);
        }
    }
}

TEST_P(OfficesWindowTest, ATextFileRunNamesTheFileItWrote)
{
    auto form = window();
    NomComPrintPage& page = *form->PrintPage;
    qel::test::TempFolder folder;
    // Both text outputs write the chosen file; the status panel names only the file, not its
    // folder.
    for (const auto output : {NomComPrintPage::OutputForm::SubCommittees, NomComPrintPage::OutputForm::OfficeRoster}) {
        SCOPED_TRACE(int(output));
        page.OutputFormCombo->setCurrentIndex(int(output));
        prompts.thenChooseSaveFile(folder.file("committee.txt"));
        page.BeginPrintingButtonClick();
        EXPECT_TRUE(QFileInfo::exists(folder.file("committee.txt")));
        EXPECT_EQ(page.StatusPanel->text(), "  Saved to committee.txt");
    }
}

// A file that could not be written leaves no "Printing..." behind: the run ended with nothing.
TEST_P(OfficesWindowTest, ATextFileThatCouldNotBeWrittenLeavesTheStatusIdle)
{
    auto form = window();
    NomComPrintPage& page = *form->PrintPage;
    qel::test::TempFolder folder;
    page.OutputFormCombo->setCurrentIndex(int(NomComPrintPage::OutputForm::OfficeRoster));
    // The folder does not exist, so the file cannot be written: one error and the status panel
    // back to its idle text.
    prompts.thenChooseSaveFile(folder.file("no such folder/committee.txt"));
    page.BeginPrintingButtonClick();
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(page.StatusPanel->text(), "  Printing Status");
}

} // namespace

// Instantiates the parameterised tests above for the database backends.
QEL_ON_EVERY_BACKEND(OfficesWindowTest);
