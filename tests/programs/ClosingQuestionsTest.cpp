// Every window where rows are typed, closed with a value still in the box or grid cell being
// edited (a date typed and not yet taken among them), by Escape, by Alt+F4 or by its close box
// clicked from behind another window: it asks whether to save, with Cancel as the default; Cancel
// leaves the window open with the value shown and the focus back where it was typed; Yes stores
// every box and cell as it was shown.
#include "contributions/breakdown/TGivingBreakdownForm.h"
#include "contributions/entry/SplitsGrid.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "contributions/envelopes/TListEnvNumsForm.h"
#include "contributions/pledges/TPledgesDefinitionForm.h"
#include "core/rules/RuleMessages.h"
#include "members/childregistry/TChildRegistryForm.h"
#include "members/childregistry/TSchoolsListForm.h"
#include "members/comments/TIndividualCommentsForm.h"
#include "members/hotlist/THotListForm.h"
#include "members/organizations/TOrgForm.h"
#include "members/popups/TIndAttendanceForm.h"
#include "members/popups/TVisitationForm.h"
#include "members/quicklist/TQLAddToSeveralCatsForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "modules/clerk/ClerkSet.h"
#include "modules/clerk/TArchiveNamesForm.h"
#include "modules/clerk/TClerkPrintControl.h"
#include "modules/events/TEventsForm.h"
#include "modules/learning/TLearningForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "modules/places/TSchedulePlacesForm.h"
#include "modules/worship/TWorshipEventsForm.h"
#include "attendance/visitors/TVisitorAttendanceForm.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/HistoryComboBox.h"
#include "printing/macros/PrintNamesMacros.h"
#include "printing/macros/TSaveMacroForm.h"
#include "printing/pictorial/TPicDirDefForm.h"
#include "printing/window/TPrintNamesForm.h"
#include "prospects/family/TInterestFileForm.h"
#include "widgets/DatasetGrid.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"

#include "support/ActiveWindow.h"
#include "support/AmericanLocale.h"
#include "support/MemoryPickListStore.h"
#include "support/Typing.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QWindow>

#include <functional>
#include <memory>

using namespace qel::core;
using qel::widgets::RecordNavigator;

namespace {

class ClosingQuestionsTest;

// A window that asks on closing: how it is opened, shown active, with a value typed in a box or a
// grid's cell and the focus left there; the question; and where the value is stored.
struct ClosingCase {
    const char* window;
    const char* question;
    std::function<std::shared_ptr<QDialog>(ClosingQuestionsTest&)> openAndType;
    const char* storedSql;
    const char* stored;
    // Escape in a cell's editor gives up the cell, a second Escape the row, as the grids do: the
    // window is not closed over the typing that way.
    bool inCell = false;
};

// How the window is closed: Escape; Alt+F4 (the desktop asks the active window to close); its
// close box clicked while another window is the active one.
enum class ClosingRoad { Escape, AltF4, CloseBoxFromBehind };

// Escape is sent as a key press to the window, so whichever widget holds the focus sees it first.
// Both other roads send the same close request; they differ only in which window the caller has
// made active beforehand.
void closeByRoad(ClosingRoad road, QDialog& window)
{
    if (road == ClosingRoad::Escape) {
        qel::test::pressKey(window, Qt::Key_Escape);
        return;
    }
    QCloseEvent asked;
    // The close event goes to the window's QWindow rather than through QWidget::close(), so it
    // takes the road of a close request from the desktop. The events are then settled so the
    // question, and any save that follows an answer, have run before the caller checks.
    QCoreApplication::sendEvent(window.windowHandle(), &asked);
    qel::test::settleEvents();
}

// Types `text` into the cell of `field` in the grid's current row, its editor left open.
template <class Grid>
void typeIntoOpenCell(Grid& grid, const QString& field, const QString& text)
{
    // A negative column means the grid shows no such field. The assert stops only this helper, and
    // the caller notices through its failure count.
    const int column = grid.dataModel()->columnOf(field);
    ASSERT_GE(column, 0) << qPrintable(field);
    // With no current row, currentIndex().row() is -1, and std::max turns it into row 0. For
    // example, a fresh grid edits cell (0, column).
    const QModelIndex cell = grid.model()->index(std::max(0, grid.currentIndex().row()), column);
    // The grid takes the focus before edit(), so the opened editor becomes the application's focus
    // widget that is read next.
    grid.setFocus();
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    QWidget* const editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // An editable combo box as the cell editor is typed into through its own line edit. Any other
    // editor must itself be a QLineEdit.
    auto* const combo = qobject_cast<QComboBox*>(editor);
    QLineEdit* const line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr) << "no typing line in the cell of " << qPrintable(field);
    // The cell's old text is selected, so the keys replace it rather than being added to it.
    line->selectAll();
    QTest::keyClicks(line, text);
}

// Types `text` into `box`, which keeps the focus.
void typeIntoFocusedBox(QWidget& window, QWidget* box, const QString& text)
{
    // In a line edit the old text is selected and replaced. Other boxes, such as date, time or
    // memo boxes, take the keys at their cursor.
    box->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    qel::test::typeKeys(window, text);
}

// Shows `window` active, as the user opened it.
template <class Window>
std::shared_ptr<Window> shownActive(std::shared_ptr<Window> window)
{
    // This is EXPECT rather than ASSERT, so a window that fails to become active is still returned
    // and the case goes on. The failure is still counted by expectTheQuestionOn.
    EXPECT_TRUE(qel::test::showActive(*window));
    return window;
}

// Each test opens many windows in turn against one data module. A case must therefore set up
// whatever rows and lists it relies on.
class ClosingQuestionsTest : public ClerkSetTest {
protected:
    void TearDown() override
    {
        // Several cases set program-wide pick lists and office lists. ResetProgramState runs after
        // the base teardown so the next test starts without them.
        ClerkSetTest::TearDown();
        ResetProgramState();
    }

public:
    // The person current in the data module's tables, whichever order a window before left them in.
    void showPerson(qint32 familyId, qint32 indivId)
    {
        // The index is set before goToPerson, so the family and individual numbers are looked up
        // in family-number order.
        family().setIndexName(QStringLiteral("Family ID Num Order"));
        goToPerson(familyId, indivId);
    }

protected:
    // The list is rebuilt on every call, so each lambda runs against the fixture of the test that
    // calls it.
    static std::vector<ClosingCase> Cases();
    void expectTheQuestionOn(ClosingRoad road);

    qel::test::AmericanLocale american; // the dates as typed below
    // These are the pick lists handed to the clerk reports window.
    qel::test::MemoryPickListStore pickLists;
};

std::vector<ClosingCase> ClosingQuestionsTest::Cases()
{
    using T = ClosingQuestionsTest;
    using namespace qel::modules;
    using namespace qel::members;
    using namespace qel::contributions;
    return {
        {"Places", "Save this reservation?",
         [](T& t) -> std::shared_ptr<QDialog> {
             // Exactly one place exists, so the first Down in the place list that drops down lands
             // on it.
             t.insert("PlacesInfo", "Places ID Num",
                      {{"Place", "Fellowship Hall"}, {"Capacity", 80}, {"Attendant Required", 0},
                       {"Office Approved Use", 0}, {"Church Activity Use", 1}, {"Member Use", 1}, {"Community Use", 0}});
             auto form = shownActive(std::make_shared<TSchedulePlacesForm>(t.db));
             form->PlacesPages->setCurrentIndex(TSchedulePlacesForm::pgReservation);
             form->ResNav->button(RecordNavigator::nbInsert)->click();
             qel::test::settleEvents();
             // Down and Return pick Fellowship Hall. The Escape that follows closes the dropped
             // reservation types' list, not the window, because that list holds the focus.
             qel::test::pressKey(*form, Qt::Key_Down);   // the one place of the list that dropped down
             qel::test::pressKey(*form, Qt::Key_Return);
             qel::test::pressKey(*form, Qt::Key_Escape); // the reservation types' list
             typeIntoFocusedBox(*form, form->GroupCombo, QStringLiteral("Youth Group"));
             // The date is typed last, so the focus stays in the date box with its text not yet
             // taken. In the American locale, 12/19/2026 reads back as 2026-12-19.
             typeIntoFocusedBox(*form, form->DateEdit, QStringLiteral("12/19/2026"));
             return form;
         },
         R"(SELECT "Date" FROM "PlacesReservations" WHERE "Group Name" = 'Youth Group' AND "Place" = 'Fellowship Hall')",
         "2026-12-19"},
        {"HotList", "Save this hot list entry?",
         [](T& t) -> std::shared_ptr<QDialog> {
             auto form = shownActive(std::make_shared<THotListForm>(*t.dm->tbHotList, t.db));
             // No focus is set before typing: the insert button's click leaves the focus in the
             // category box.
             form->wwDBNavigator1->button(RecordNavigator::nbInsert)->click(); // the focus goes to the category
             qel::test::typeKeys(*form, QStringLiteral("Plumber"));
             return form;
         },
         R"(SELECT "Category" FROM "HotList" WHERE "Category" = 'Plumber')", "Plumber"},
        {"ChildRegistry", "Save the changes to this child's registry?",
         [](T& t) -> std::shared_ptr<QDialog> {
             // The window is opened on individual 3, the same row the query reads back.
             auto form = shownActive(std::make_shared<TChildRegistryForm>(t.db, 3));
             typeIntoFocusedBox(*form, form->DedicationDateEdit, QStringLiteral("5/4/2003"));
             return form;
         },
         R"(SELECT "Dedication Date" FROM "ChildRegistry" WHERE "Indiv ID Num" = 3)", "2003-05-04"},
        {"Worship", "Save the changes to this worship event?",
         [](T& t) -> std::shared_ptr<QDialog> {
             // One event with one element is inserted, so the elements page has a row for the
             // title and start time to go into.
             const qint32 event = t.insert("WorshipEvents", "Event ID Num",
                                           {{"Event Name", "Morning Worship"}, {"Event Date", QDate(2009, 3, 15)},
                                            {"Event Start Time", "10:30:00"}});
             t.insert("WorshipEventElements", "Element ID Num",
                      {{"Event ID Num", event}, {"Element Order", 1}, {"Element Participant Type", "Congregation"},
                       {"Element Participant Name", "Congregation"}, {"Element", "Hymn"}, {"Element Time", 4}});
             auto form = shownActive(std::make_shared<TWorshipEventsForm>(t.db));
             form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgElements);
             typeIntoFocusedBox(*form, form->TitleEdit, QStringLiteral("Holy, Holy, Holy"));
             // This box is selected by hand because typeIntoFocusedBox selects only in a
             // QLineEdit. 10:45 AM reads back as 10:45:00.
             form->FirstElementStartTimeEdit->setFocus();
             form->FirstElementStartTimeEdit->selectAll();
             qel::test::typeKeys(*form, QStringLiteral("10:45 AM"));
             return form;
         },
         R"(SELECT "Event First Element Start Time" FROM "WorshipEvents" WHERE "Event ID Num" = (
                SELECT "Event ID Num" FROM "WorshipEventElements" WHERE "Element Title" = 'Holy, Holy, Holy'))",
         "10:45:00"},
        // "+", an office picked and a position, the term's start typed into its cell.
        {"Offices", "Save the changes to the offices and committees?",
         [](T& t) -> std::shared_ptr<QDialog> {
             // These are the office and position lists the grid offers. Setting them here changes
             // program state, which TearDown resets.
             OfficesList = {QStringLiteral("Elder"), QStringLiteral("Deacon")};
             OfficePositionsList = {QStringLiteral("Chair"), QStringLiteral("Member")};
             auto form = std::make_shared<TOfficesAndNomComForm>(t.db);
             // The person lookup returns nothing, so no chooser opens while the row is added.
             form->LookupIndividual = [] { return std::optional<qint32>(); };
             shownActive(form);
             form->OffsNav->button(RecordNavigator::nbInsert)->click();
             qel::test::settleEvents();
             // Two Downs in the dropped office list pick its second entry, Deacon, which is the
             // office the query looks for.
             qel::test::pressKey(*form, Qt::Key_Down); // in the office list that dropped down
             qel::test::pressKey(*form, Qt::Key_Down);
             qel::test::pressKey(*form, Qt::Key_Return);
             typeIntoOpenCell(*form->OfficesGrid, QStringLiteral("Position"), QStringLiteral("Chair"));
             // The term start is typed last, so its cell editor is left open with the date not yet
             // taken.
             typeIntoOpenCell(*form->OfficesGrid, QStringLiteral("Term Start"), QStringLiteral("1/1/2027"));
             return form;
         },
         R"(SELECT "Term Start" FROM "Offices" WHERE "Office" = 'Deacon' AND "Position" = 'Chair')", "2027-01-01",
         true},
        // "+" and a comment typed for the first person.
        {"Learning", "Save the changes to the learning records?",
         [](T& t) -> std::shared_ptr<QDialog> {
             auto form = std::make_shared<TLearningForm>(t.db, 1);
             // Both lookups are stubbed, so adding a learning row opens no other window. Comments
             // land on individual 1, the person the window was opened with.
             form->LookupIndividual = [] { return std::optional<TLearningForm::LookupChoice>(); };
             form->QuickNameEntry = [](bool) {};
             shownActive(form);
             form->bnNavigator->button(RecordNavigator::nbInsert)->click();
             qel::test::settleEvents();
             typeIntoFocusedBox(*form, form->bnCommentsMemo, QStringLiteral("Needs a ride"));
             return form;
         },
         R"(SELECT "Comments" FROM "Learning" WHERE "Indiv ID Num" = 1)", "Needs a ride"},
        {"Events", "Save the changes to this cast member?",
         [](T& t) -> std::shared_ptr<QDialog> {
             t.insert("EventCast", "Event Cast ID Num",
                      {{"Event", "Passion Play"}, {"Last Name", "Reyes"}, {"First Name", "Ana"}, {"Role", "Soldier"}});
             auto form = std::make_shared<TEventsForm>(*t.dm->tbCast);
             // The event combo offers Passion Play, the event of the one cast row inserted above.
             form->EventCombo->setHistoryItems({QStringLiteral("Passion Play")});
             shownActive(form);
             typeIntoOpenCell(*form->CastGrid, QStringLiteral("Role"), QStringLiteral("Pilate"));
             return form;
         },
         R"(SELECT "Role" FROM "EventCast" WHERE "Last Name" = 'Reyes')", "Pilate", true},
        {"ClerkReports", "Save the changes to this person's joining data?",
         [](T& t) -> std::shared_ptr<QDialog> {
             auto form = std::make_shared<TClerkPrintControl>(t.db, t.pickLists);
             // Finding individuals always returns individual 5, so no search window opens and the
             // joining specifics are stored on that person.
             form->FindIndividual = [] { return std::optional<qint32>(5); };
             shownActive(form);
             // Page 1 is selected before the find, so the found person's boxes are the ones shown.
             form->Pages->setCurrentIndex(1);
             form->FindIndividualsButtonClick();
             qel::test::settleEvents(); // the person found puts the focus into its first box
             typeIntoFocusedBox(*form, form->SpecificsEdit, QStringLiteral("by letter"));
             return form;
         },
         R"(SELECT "Joining Specifics" FROM "Individuals" WHERE "Indiv ID Num" = 5)", "by letter"},
        {"Archive", "Save the changes to this archived name?",
         [](T& t) -> std::shared_ptr<QDialog> {
             // One archived name is added, so the archive window opens on Marsh.
             t.addArchived(QStringLiteral("Marsh"), QStringLiteral("Ed"), QDate(2008, 6, 1), QStringLiteral("Active Member"));
             auto form = shownActive(std::make_shared<TArchiveNamesForm>(*t.dm->tbArchive, t.db));
             form->Pages->setCurrentIndex(0);
             typeIntoFocusedBox(*form, form->ClerkCommentsEdit, QStringLiteral("moved to Ohio"));
             return form;
         },
         R"(SELECT "Clerk Comments" FROM "Archive" WHERE "Last Name" = 'Marsh')", "moved to Ohio"},
        // A new contribution posted, its first split typed into the grid.
        {"Contributions", "Save this contribution?",
         [](T& t) -> std::shared_ptr<QDialog> {
             // Missions is offered as an account, so the split's account can be set to it.
             Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Missions")};
             t.showPerson(1, 1);
             auto form = shownActive(std::make_shared<TEnterContribsForm>());
             form->DoConEntry();
             form->ConGrid->setFocus();
             form->ConGridEnter();
             // The account is written straight into the splits table. Only the amount is typed, so
             // the amount cell is the one left open. A typed 25 reads back as 250000, four more
             // digits than typed.
             t.dm->tbConSplits->setValue(QStringLiteral("Account"), QStringLiteral("Missions"));
             typeIntoOpenCell(*form->ConGrid, QStringLiteral("Amount"), QStringLiteral("25"));
             return form;
         },
         R"(SELECT "Amount" FROM "ContribSplits" WHERE "Account" = 'Missions')", "250000", true},
        {"Pledges", "Do you want to save the pledge\rinformation you have entered?",
         [](T& t) -> std::shared_ptr<QDialog> {
             Program().ContribAccountsPickList = {QStringLiteral("Tithe")};
             t.showPerson(1, 1);
             auto form = shownActive(std::make_shared<TPledgesDefinitionForm>());
             form->PledgesNavigator->button(RecordNavigator::nbInsert)->click();
             qel::test::settleEvents();
             // Year, account and interval are set without typing. Only the amount keeps the focus,
             // with 1,200 typed including its thousands separator; it reads back as 12000000.
             form->PledgeYearCombo->setEditText(QStringLiteral("2027"));
             form->PledgeAccountCombo->setCurrentText(QStringLiteral("Tithe"));
             form->PledgeIntervalCombo->setCurrentText(QStringLiteral("Monthly"));
             typeIntoFocusedBox(*form, form->PledgeAmountEdit, QStringLiteral("1,200"));
             return form;
         },
         R"(SELECT "Pledge Amount" FROM "ContribPledges" WHERE "Pledge Year" = 2027)", "12000000"},
        {"InterestFile", "Save changes to the family record?",
         [](T& t) -> std::shared_ptr<QDialog> {
             auto form = std::make_shared<qel::prospects::TInterestFileForm>(nullptr);
             shownActive(form);
             // A family added from this window reads back with Interest File Family as 1, which
             // the query checks by the typed family name.
             form->FamilyNavBar->button(RecordNavigator::nbInsert)->click();
             typeIntoFocusedBox(*form, form->FamilyNameEdit, QStringLiteral("Evans, Carl"));
             return form;
         },
         R"(SELECT "Interest File Family" FROM "FamilyRecords" WHERE "Family Name" = 'Evans, Carl')", "1"},
        {"Records", "Save changes to the family record?",
         [](T&) -> std::shared_ptr<QDialog> {
             auto form = std::make_shared<TEnterModifyNamesForm>(nullptr, RecordsWindowLinks::Defaults());
             // The tables are activated before the window is shown, so family 1 is current when
             // the label is typed.
             form->ActivateTables();
             shownActive(form);
             typeIntoFocusedBox(*form, form->LabelTextEdit, QStringLiteral("The Andersons"));
             return form;
         },
         R"(SELECT "Label Text" FROM "FamilyRecords" WHERE "Family ID Num" = 1)", "The Andersons"},
        {"Organizations", "Save the changes to this organization?",
         [](T& t) -> std::shared_ptr<QDialog> {
             t.insert("ORGANIZATIONS", "Org ID Num", {{"OrgName", "Food Pantry"}});
             auto form = std::make_shared<TOrgForm>(t.db, *t.dm->tbOrg);
             // FormActivate is called before showing, so the inserted organization is loaded. The
             // city box is found by its object name.
             form->FormActivate();
             shownActive(form);
             typeIntoFocusedBox(*form, form->findChild<QLineEdit*>(QStringLiteral("OrgCityEdit")), QStringLiteral("Peoria"));
             return form;
         },
         R"(SELECT "OrgCity" FROM "ORGANIZATIONS" WHERE "OrgName" = 'Food Pantry')", "Peoria"},
        {"GivingBreakdown", "Save the changes to the giving ranges?",
         [](T& t) -> std::shared_ptr<QDialog> {
             // One range, from 0 to 499900, is inserted. A ToVal typed as 75 reads back as 750000,
             // on the same scale as the contribution amounts.
             t.insert("GivingBreakdown", "GBRec", {{"FromVal", qlonglong(0)}, {"ToVal", qlonglong(499900)}});
             auto form = shownActive(std::make_shared<TGivingBreakdownForm>(t.db, *t.dm->tbGiving));
             typeIntoOpenCell(*form->wwDBGrid1, QStringLiteral("ToVal"), QStringLiteral("75"));
             return form;
         },
         R"(SELECT "ToVal" FROM "GivingBreakdown" WHERE "FromVal" = 0)", "750000", true},
        {"EnvelopeNumbers", "Save the changes to this person's envelope number?",
         [](T& t) -> std::shared_ptr<QDialog> {
             auto form = shownActive(std::make_shared<TListEnvNumsForm>(t.db));
             // The query counts individuals with envelope number 150 rather than reading one row,
             // so it expects exactly one.
             typeIntoOpenCell(*form->EnvNumsGrid, QStringLiteral("Env Num"), QStringLiteral("150"));
             return form;
         },
         R"(SELECT COUNT(*) FROM "Individuals" WHERE "Env Num" = 150)", "1", true},
        {"SaveMacro", "Save the changes to the macro names?",
         [](T& t) -> std::shared_ptr<QDialog> {
             auto window = std::make_shared<qel::printing::TPrintNamesForm>(t.db);
             auto macros = std::make_shared<qel::printing::PrintNamesMacros>(t.db);
             // A macro named Mine is saved first, so the macro grid has a row whose name can be
             // changed.
             EXPECT_FALSE(macros->SaveNew(window->Model(), QStringLiteral("Mine")));
             auto form = shownActive(std::make_shared<qel::printing::TSaveMacroForm>(*macros, window->Model()));
             typeIntoOpenCell(*form->findChild<qel::ui::EditableGrid*>(QStringLiteral("MacroGrid")), QStringLiteral("Macro Name"), QStringLiteral("Mine renamed"));
             // The print-names window and its macros live as long as the window.
             auto kept = std::make_shared<std::tuple<decltype(window), decltype(macros), decltype(form)>>(window, macros, form);
             // This is the aliasing constructor: the pointer returned is the form, but its control
             // block owns the tuple. The print-names window and macros are freed only once the
             // test lets go of the form.
             return std::shared_ptr<QDialog>(kept, form.get());
         },
         R"(SELECT COUNT(*) FROM "PrintNamesMacros" WHERE "Macro Name" = 'Mine renamed')", "1", true},
        {"Visitation", "Save this visit?",
         [](T& t) -> std::shared_ptr<QDialog> {
             // The stored visitor, Elder Bob, differs from the one typed, so the check that
             // nothing was stored after Cancel can tell the two apart.
             t.insert("Visits", "Visit ID Num", {{"Indiv ID Num", 1}, {"Visit Date", QDate(2009, 6, 7)}, {"Visitor", "Elder Bob"}});
             t.showPerson(1, 1);
             auto form = shownActive(std::make_shared<TVisitationForm>());
             typeIntoOpenCell(*form->VisitsGrid, QStringLiteral("Visitor"), QStringLiteral("Pastor Jim"));
             return form;
         },
         R"(SELECT "Visitor" FROM "Visits" WHERE "Indiv ID Num" = 1)", "Pastor Jim", true},
        {"IndividualAttendance", "Save this attendance record?",
         [](T& t) -> std::shared_ptr<QDialog> {
             Program().AttendanceEventsPickList = {QStringLiteral("Church"), QStringLiteral("Choir")};
             // All attendance rows are removed, so the single row for individual 1 is the one the
             // query reads. The table is reopened so the window sees it.
             t.db.exec(R"(DELETE FROM "Attendance")");
             t.insert("Attendance", "Att ID Num", {{"Indiv ID Num", 1}, {"Event Date", QDate(2009, 3, 1)}, {"Event", "Church"}});
             t.dm->tbAttendance->open();
             t.showPerson(1, 1);
             auto form = shownActive(std::make_shared<TIndAttendanceForm>());
             typeIntoOpenCell(*form->AttGrid, QStringLiteral("Event Date"), QStringLiteral("3/8/2009"));
             return form;
         },
         R"(SELECT "Event Date" FROM "Attendance" WHERE "Indiv ID Num" = 1)", "2009-03-08", true},
        {"VisitorAttendance", "Save this visitor's attendance?",
         [](T& t) -> std::shared_ptr<QDialog> {
             Program().AttendanceEventsPickList = {QStringLiteral("Church")};
             t.insert("VISITORATTENDANCE", "Vis Att ID Num",
                      {{"Attendance Date", QDate(2009, 3, 1)}, {"Attendance Event", "Church"}, {"Number of Visitors", 4}});
             // The visit count starts at 4, so the typed 9 shows whether the change was stored.
             auto form = shownActive(std::make_shared<qel::attendance::TVisitorAttendanceForm>(t.db));
             typeIntoOpenCell(*form->VisAttGrid, QStringLiteral("Number of Visitors"), QStringLiteral("9"));
             return form;
         },
         R"(SELECT "Number of Visitors" FROM "VISITORATTENDANCE" WHERE "Attendance Event" = 'Church')", "9", true},
        {"Comments", "Save changes?",
         [](T& t) -> std::shared_ptr<QDialog> {
             auto form = std::make_shared<TIndividualCommentsForm>(t.db);
             // Row 1 is opened first, and EditClick comes after showing. The memo is then typed
             // into and holds the focus.
             EXPECT_TRUE(form->OpenRow(1));
             shownActive(form);
             form->EditClick();
             typeIntoFocusedBox(*form, form->Memo(), QStringLiteral("sings bass"));
             return form;
         },
         R"(SELECT "Comments" FROM "Individuals" WHERE "Indiv ID Num" = 1)", "sings bass"},
        {"SchoolsList", "Save the changes to this record?",
         [](T& t) -> std::shared_ptr<QDialog> {
             t.insert("Schools", "School ID Num", {{"School Name", "Lincoln Elementary"}});
             // The table is reopened after the insert, so Lincoln Elementary is the school the
             // list window shows.
             t.dm->tbSchools->open();
             auto form = shownActive(std::make_shared<TSchoolsListForm>(*t.dm->tbSchools));
             typeIntoFocusedBox(*form, form->findChild<QLineEdit*>(QStringLiteral("CityEdit")), QStringLiteral("Peoria"));
             return form;
         },
         R"(SELECT "School City" FROM "Schools" WHERE "School Name" = 'Lincoln Elementary')", "Peoria"},
        // A Goes By corrected in place in the list of names.
        {"QuickListSeveral", "Save the changes to this name?",
         [](T&) -> std::shared_ptr<QDialog> {
             auto form = shownActive(std::make_shared<TQLAddToSeveralCatsForm>());
             // The Goes By cell of the names list's current row is edited. The query then counts
             // individuals with the typed name, expecting one.
             typeIntoOpenCell(*form->Names()->NamesList(), QStringLiteral("Goes By"), QStringLiteral("Bobby"));
             return form;
         },
         R"(SELECT COUNT(*) FROM "Individuals" WHERE "Goes By" = 'Bobby')", "1", true},
        {"PictorialDirectory", "Save the changes to this family's caption?",
         [](T& t) -> std::shared_ptr<QDialog> {
             auto form = shownActive(std::make_shared<qel::printing::TPicDirDefForm>(*t.dm));
             // The search text narrows the families to Baker, the family whose caption the query
             // reads back.
             form->Families->SearchEdit()->setText(QStringLiteral("Bak"));
             typeIntoFocusedBox(*form, form->FamCaption, QStringLiteral("The Bakers"));
             return form;
         },
         R"(SELECT "Name Definition" FROM "PictorialDirectoryInfo" WHERE "Family Name" = 'Baker')", "The Bakers"},
    };
}

void ClosingQuestionsTest::expectTheQuestionOn(ClosingRoad road)
{
    for (const ClosingCase& c : Cases()) {
        // Cases typed into a grid cell are skipped for Escape, as the inCell field describes.
        if (road == ClosingRoad::Escape && c.inCell)
            continue;
        SCOPED_TRACE(c.window);
        // This counts the test-part results recorded so far. A failed ASSERT in a helper returns
        // only from that helper, so comparing the counts before and after opening is what stops a
        // case whose setup failed.
        const auto failures = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
        const int failedBefore = failures();
        const std::shared_ptr<QDialog> form = c.openAndType(*this);
        ASSERT_EQ(failures(), failedBefore) << "opened and typed";
        const QString question = QString::fromLatin1(c.question);
        const QString sql = QString::fromLatin1(c.storedSql);
        // The focus widget is taken before closing, as the place the value was typed. QPointer
        // turns it null if the widget is destroyed, so a window that closed anyway reads as a
        // failed focus check rather than a dangling pointer.
        const QPointer<QWidget> box = QApplication::focusWidget();
        ASSERT_FALSE(box.isNull());
        // The search climbs from the editor to the item view that holds it, stopping at the
        // window. For cell cases the focus is expected back on that grid, not on the editor.
        QWidget* grid = box;
        while (grid && !qobject_cast<QAbstractItemView*>(grid) && !grid->isWindow())
            grid = grid->parentWidget();

        if (road != ClosingRoad::CloseBoxFromBehind) {
            // Cancel is answered first. prompts was cleared after the previous case, so exactly
            // one confirmation must have been shown. An Irreversible stake is how a Cancel default
            // is checked.
            prompts.thenAnswer(qel::ui::Answer::Cancel, question);
            closeByRoad(road, *form);
            ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Confirmation), 1) << qPrintable(prompts.lastText());
            EXPECT_EQ(prompts.shown().back().stake, qel::ui::Stake::Irreversible) << "Enter answers Cancel";
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), c.inCell ? grid : box.data()) << "back where it was typed";
            // The expected value differs from what each case started with, so an equal value here
            // would mean the close stored it anyway.
            EXPECT_NE(stored(sql).toString(), QLatin1String(c.stored)) << "nothing stored yet";
        } else {
            // Another widget is made active first, so the close request arrives while the form is
            // behind it. Only Yes is answered on this road.
            QWidget other;
            ASSERT_TRUE(qel::test::showActive(other));
            prompts.thenAnswer(qel::ui::Answer::Yes, question);
            closeByRoad(road, *form);
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(stored(sql).toString(), QLatin1String(c.stored));
            prompts.clear();
            // The skip avoids the shared Yes below, which would close the window a second time.
            continue;
        }
        // The same road is taken a second time, now answered Yes. The window must close, and every
        // value shown must read back as the case expects.
        prompts.thenAnswer(qel::ui::Answer::Yes, question);
        closeByRoad(road, *form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(stored(sql).toString(), QLatin1String(c.stored));
        // The answers and the prompts seen are cleared, so the next case's count starts at zero.
        prompts.clear();
    }
}

TEST_P(ClosingQuestionsTest, EscapeAsksWithCancelAsDefaultAndYesStoresEveryBoxAsShown)
{
    expectTheQuestionOn(ClosingRoad::Escape);
}

TEST_P(ClosingQuestionsTest, AltF4AsksWithCancelAsDefaultAndYesStoresEveryBoxAndCellAsShown)
{
    expectTheQuestionOn(ClosingRoad::AltF4);
}

TEST_P(ClosingQuestionsTest, TheCloseBoxFromBehindAnotherWindowStoresEveryBoxAndCellAsShown)
{
    expectTheQuestionOn(ClosingRoad::CloseBoxFromBehind);
}

// A reservation is stored only with its date: Yes on one without says so in the refusal box,
// which typing cannot answer, and keeps the window open on it.
TEST_P(ClosingQuestionsTest, AReservationWithoutADateIsRefusedInTheRefusalBox)
{
    // The first case must stay the Places one: the static_cast below relies on openAndType having
    // built a TSchedulePlacesForm.
    const std::shared_ptr<QDialog> form = Cases().front().openAndType(*this);
    auto& places = static_cast<qel::modules::TSchedulePlacesForm&>(*form);
    // The typed date is emptied, so the reservation has no date when Yes is answered.
    places.DateEdit->lineEdit()->clear();
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save this reservation?"));
    // Escape asks the question, and Yes leads to the refusal box instead of a save. No reservation
    // row exists afterwards.
    qel::test::pressKey(*form, Qt::Key_Escape);
    EXPECT_EQ(prompts.lastText(), NoReservationDateMessage);
    EXPECT_TRUE(prompts.shown().back().refusal);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(count(QStringLiteral("PlacesReservations")), 0);
    // No closes the window with nothing stored.
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("Save this reservation?"));
    qel::test::pressKey(*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

// Each TEST_P above runs once per database backend.
QEL_ON_EVERY_BACKEND(ClosingQuestionsTest);

} // namespace
