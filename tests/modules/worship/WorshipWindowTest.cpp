#include "WorshipSet.h"

#include "modules/worship/ElementLists.h"
#include "modules/worship/TWorshipEventsForm.h"
#include "modules/worship/WorshipPrintPage.h"
#include "widgets/PrintColumn.h"
#include "widgets/RecordNavigator.h"
#include "widgets/RecordViewForm.h"
#include "support/ActiveWindow.h"
#include "support/ModalWindow.h"
#include "support/SaveQuestionCases.h"
#include "support/SetUpBase.h"
#include "support/Typing.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EditableGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;

namespace {

class WorshipWindowTest : public WorshipSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(WorshipSetTest);
        form = std::make_unique<TWorshipEventsForm>(db);
        form->LookupPerson = [this]() -> std::optional<WorshipParticipant> {
            ++lookups;
            return chosen;
        };
        form->FormShow();
        ASSERT_TRUE(dm->tbEvents->locate({"Event ID Num"}, {event}));
    }

    void TearDown() override
    {
        if (form)
            form->FormClose();
        form.reset();
        WorshipSetTest::TearDown();
    }

    qel::db::Table& elements() { return *dm->tbElements; }
    int elementCount() { return count("WorshipEventElements"); }

    std::unique_ptr<TWorshipEventsForm> form;
    std::optional<WorshipParticipant> chosen = WorshipParticipant{"Bob Anderson", "217-555-0101", "309-555-0199"};
    int lookups = 0;
};

// A service typed by keyboard alone: the element's drop-down opens after the participant is chosen,
// and still each box takes only what is typed into it, and Tab moves on.
TEST_P(WorshipWindowTest, EachElementBoxTakesOnlyWhatIsTypedIntoIt)
{
    ASSERT_TRUE(qel::test::showActive(*form));
    form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgElements);
    const struct {
        const char* type;
        const char* name; // typed into the name box, or nothing where the type fills it
        const char* element;
        const char* title;
    } elementsTyped[] = {
        {"Individual", "Bob Anderson", "Sermon", "Grace Abounds"},
        {"Congregation", nullptr, "Litany", "Psalm 23"},
        {"Congregation", nullptr, "Hymn of praise", "Holy, Holy, Holy"},
    };
    for (const auto& e : elementsTyped) {
        qel::test::pressKey(*form, Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(elements().state(), qel::db::DatasetState::Insert);
        // The participant type, chosen in the list that the new element opened.
        form->ParticipantTypeCombo->hidePopup();
        const int type = form->ParticipantTypeCombo->findText(QString::fromLatin1(e.type));
        ASSERT_GE(type, 0) << e.type;
        form->ParticipantTypeCombo->setCurrentIndex(type);
        emit form->ParticipantTypeCombo->activated(type);
        QApplication::processEvents();
        if (e.name) {
            ASSERT_EQ(QApplication::focusWidget(), form->ParticipantNameEdit) << e.element;
            qel::test::typeKeys(*form, QString::fromLatin1(e.name));
            // The name's lookup and phone buttons stand beside it: Tab passes them on its way.
            for (QWidget* beside : {static_cast<QWidget*>(form->GetNameButton), static_cast<QWidget*>(form->PhoneButton)}) {
                qel::test::pressKey(*form, Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), beside) << e.element;
            }
            qel::test::pressKey(*form, Qt::Key_Tab);
        }
        // In the element box, or in its list that the type opened.
        ASSERT_TRUE(form->ElementEdit->view()->isVisible() || QApplication::focusWidget() == form->ElementEdit
                    || form->ElementEdit->isAncestorOf(QApplication::focusWidget()))
            << e.element;
        qel::test::typeKeys(*form, QString::fromLatin1(e.element));
        qel::test::pressKey(*form, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form->TitleEdit) << e.element;
        qel::test::typeKeys(*form, QString::fromLatin1(e.title));
        qel::test::pressKey(*form, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(form->ElementEdit->currentText(), QString::fromLatin1(e.element));
        EXPECT_EQ(form->TitleEdit->text(), QString::fromLatin1(e.title));
    }
    EXPECT_EQ(column("SELECT \"Element\" || '/' || \"Element Title\" FROM \"WorshipEventElements\" ORDER BY \"Element Order\""),
              QStringList({"Sermon/Grace Abounds", "Litany/Psalm 23", "Hymn of praise/Holy, Holy, Holy"}));
}

TEST_P(WorshipWindowTest, OpensOnTheWorshipTablesUnderItsModuleCode)
{
    EXPECT_EQ(Program().ActiveModule, amWorshipEvents);
    for (qel::db::Table* table : {dm->tbEvents, dm->tbElements, dm->tbGroups, dm->tbPraise})
        EXPECT_TRUE(table->isOpen()) << table->name().toStdString();
    EXPECT_FALSE(dm->tbTemplates->isOpen());
    form->FormClose();
    for (qel::db::Table* table : {dm->tbEvents, dm->tbElements, dm->tbGroups, dm->tbPraise})
        EXPECT_FALSE(table->isOpen()) << table->name().toStdString();
    form.reset();
}

TEST_P(WorshipWindowTest, APraiseMemberInsertedThroughTheNavigatorCarriesTheEventsDate)
{
    form->PraiseNav->BtnClick(RecordNavigator::nbInsert);
    dm->tbPraise->post();
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(column("SELECT \"Name\" FROM \"WorshipPraise\" WHERE \"Event ID Num\" = ? AND \"Worship Date\" = ? "
                     "AND \"Home Phone\" = ?",
                     {event, "2009-03-15", "217-555-0101"}),
              QStringList({"Bob Anderson"}));
    // A cancelled lookup still leaves the member with the event's date, and no name.
    chosen.reset();
    form->PraiseNav->BtnClick(RecordNavigator::nbInsert);
    dm->tbPraise->setValue("Name", "Pat Typed");
    dm->tbPraise->post();
    EXPECT_EQ(count("WorshipPraise", "\"Worship Date\" = ?", {"2009-03-15"}), 2);
    // One added another way keeps the date it was given.
    addPraise(event, "Sam Other", "Drums");
    EXPECT_EQ(count("WorshipPraise", "\"Worship Date\" IS NULL"), 1);
}

TEST_P(WorshipWindowTest, AnAbandonedElementInsertLeavesNothing)
{
    form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgElements);
    // Cancelled at once.
    form->ElementsNav->BtnClick(RecordNavigator::nbInsert);
    EXPECT_EQ(elements().value("Element Order").toInt(), 1);
    form->ElementsNav->BtnClick(RecordNavigator::nbCancel);
    // Saved blank (as a move to another row would), then removed.
    form->ElementsNav->BtnClick(RecordNavigator::nbInsert);
    elements().post();
    QCoreApplication::processEvents();
    // Left blank by changing pages and by closing.
    form->ElementsNav->BtnClick(RecordNavigator::nbInsert);
    form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgEvents);
    form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgElements);
    form->ElementsNav->BtnClick(RecordNavigator::nbInsert);
    EXPECT_TRUE(form->FormClose());
    form.reset();
    EXPECT_EQ(elementCount(), 0);
}

// One Escape closes the window; what was typed and not saved is kept only when the user says so,
// and Cancel leaves the window open with it as typed.
TEST_P(WorshipWindowTest, EscapeAsksWhetherToSaveWhatIsTypedAndNotSaved)
{
    for (const auto& c : qel::test::SaveQuestionCases) {
        SCOPED_TRACE(int(c.answer));
        if (!form) {
            form = std::make_unique<TWorshipEventsForm>(db);
            form->FormShow();
            ASSERT_TRUE(dm->tbEvents->locate({"Event ID Num"}, {event}));
        }
        ASSERT_TRUE(qel::test::showActive(*form));
        if (!dm->tbEvents->isEditing()) {
            form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgEvents);
            form->CommentsMemo->setFocus();
            qel::test::typeKeys(*form, QStringLiteral("Bring candles"));
        }
        prompts.thenAnswer(c.answer, QStringLiteral("Save the changes to this worship event?"));
        qel::test::pressKey(*form, Qt::Key_Escape);
        EXPECT_EQ(form->isVisible(), c.stillOpen);
        EXPECT_EQ(count("WorshipEvents", "\"Event Comments\" = ?", {"Bring candles"}), c.saved);
        if (!c.stillOpen)
            form.reset();
    }
}

// A new event typed into the grid, its name taken and the next cell being typed in: Escape gives
// up the cell, and a second Escape, which would give up the row with its name, asks first as
// closing does. Cancel keeps the row as typed, No gives it up, Yes stores it; a new row with
// nothing typed goes without a question.
TEST_P(WorshipWindowTest, EscapeAsksBeforeGivingUpANewEventWithItsName)
{
    const QString question = QStringLiteral("Save the changes to this worship event?");
    ASSERT_TRUE(qel::test::showActive(*form));
    form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgEvents);
    const auto newEvent = [&] {
        form->EventsGrid->setFocus();
        qel::test::pressKey(*form, Qt::Key_Insert);
        ASSERT_EQ(dm->tbEvents->state(), qel::db::DatasetState::Insert);
    };
    const auto stored = [&] { return count("WorshipEvents", "\"Event Name\" = ?", {"Easter Vigil"}); };
    for (const auto& c : qel::test::SaveQuestionCases) {
        SCOPED_TRACE(int(c.answer));
        prompts.clear();
        if (dm->tbEvents->state() != qel::db::DatasetState::Insert) {
            newEvent();
            qel::test::typeKeys(*form, QStringLiteral("Easter Vigil"));
            qel::test::pressKey(*form, Qt::Key_Tab);
            qel::test::typeKeys(*form, QStringLiteral("4/11"));
            qel::test::pressKey(*form, Qt::Key_Escape); // the date's cell
            ASSERT_EQ(prompts.shown().size(), 0u) << qPrintable(prompts.lastText());
            ASSERT_EQ(dm->tbEvents->value("Event Name").toString(), "Easter Vigil");
        }
        prompts.thenAnswer(c.answer, question);
        qel::test::pressKey(*form, Qt::Key_Escape);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown().back().stake, qel::ui::Stake::Irreversible);
        EXPECT_EQ(dm->tbEvents->state() == qel::db::DatasetState::Insert, c.stillOpen);
        EXPECT_EQ(stored(), c.saved);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form->EventsGrid);
    }

    prompts.clear();
    const int events = count("WorshipEvents");
    newEvent();
    qel::test::pressKey(*form, Qt::Key_Escape);
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
    EXPECT_EQ(dm->tbEvents->state(), qel::db::DatasetState::Browse);
    EXPECT_EQ(count("WorshipEvents"), events);
    EXPECT_TRUE(form->isVisible());
}

TEST_P(WorshipWindowTest, ParticipantTypesSetNamesButtonsAndElementLists)
{
    addGroup("Choir", "Mary Anderson", "", "", "Call to worship\r\nBenediction response");
    addGroup("Youth Band", "Tom Anderson", "", "", "Offertory\r\nPostlude");
    dm->tbGroups->refresh();
    form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgElements);

    // Congregation: the name is set and nothing can be looked up.
    form->ElementsNavInsert();
    form->ParticipantTypeCombo->setCurrentText("Congregation");
    form->ParticipantTypeComboChange();
    EXPECT_EQ(elements().value("Element Participant Name").toString(), "Congregation");
    EXPECT_FALSE(form->GetNameButton->isEnabled());
    EXPECT_FALSE(form->PhoneButton->isEnabled());
    EXPECT_EQ(form->ElementItems(), CongregationElements());
    form->ElementEdit->setCurrentText("Hymn");
    elements().setValue("Element", "Hymn");
    elements().post();

    // Individual: the lookup's person with phones.
    form->ElementsNavInsert();
    form->ParticipantTypeCombo->setCurrentText("Individual");
    form->ParticipantTypeComboChange();
    EXPECT_TRUE(form->GetNameButton->isEnabled());
    EXPECT_TRUE(form->PhoneButton->isEnabled());
    form->GetNameButtonClick();
    EXPECT_EQ(form->ElementItems(), IndividualElements());
    EXPECT_EQ(column("SELECT \"Work Phone\" FROM \"WorshipEventElements\" WHERE \"Element Participant Name\" = ?",
                     {"Bob Anderson"}),
              QStringList({"309-555-0199"}));

    // Group: the chosen group's name and its responsibilities; an unknown group name's list goes
    // when the name box is left, a known one's list comes.
    form->ElementsNavInsert();
    form->ChooseGroup = [this] { return dm->tbGroups->locate({"Group Name"}, {"Youth Band"}); };
    form->ParticipantTypeCombo->setCurrentText("Group");
    form->ParticipantTypeComboChange();
    EXPECT_FALSE(form->PhoneButton->isEnabled());
    EXPECT_EQ(elements().value("Element Participant Name").toString(), "Youth Band");
    EXPECT_EQ(form->ElementItems(), QStringList({"Offertory", "Postlude"}));
    form->ParticipantNameExit();
    EXPECT_TRUE(form->ElementItems().isEmpty());
    form->ParticipantNameEdit->setText("Choir");
    form->ParticipantNameExit();
    EXPECT_EQ(form->ElementItems(), *GroupNameElements("Choir"));
    // A cancelled group choice changes nothing.
    form->ChooseGroup = [] { return false; };
    form->GetNameButtonClick();
    EXPECT_EQ(elements().value("Element Participant Name").toString(), "Youth Band");
    elements().setValue("Element", "Postlude");
    elements().post();
    EXPECT_EQ(elementCount(), 3);
}

TEST_P(WorshipWindowTest, MinutesStartTimeAndClearingAllElements)
{
    form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgElements);
    EXPECT_EQ(form->FirstElementStartTimeEdit->text(), "10:30 AM");
    form->FirstElementStartTimeEdit->setText("9:15p");
    form->FirstElementStartTimeExit();
    EXPECT_EQ(stored("SELECT \"Event First Element Start Time\" FROM \"WorshipEvents\" WHERE \"Event ID Num\" = ?",
                     {event}).toString(),
              "21:15:00");
    EXPECT_EQ(form->FirstElementStartTimeEdit->text(), "09:15 PM");
    form->FirstElementStartTimeEdit->setText("25:00");
    form->FirstElementStartTimeExit();
    EXPECT_EQ(prompts.lastText(), "'25:00' is not a valid time.");
    EXPECT_EQ(form->FirstElementStartTimeEdit->text(), "09:15 PM");
    // An event without a first-element start time starts its elements with the service.
    const qint32 evening = addEvent("Vespers", QDate(2009, 3, 16), QTime());
    db.exec("UPDATE \"WorshipEvents\" SET \"Event Start Time\" = '18:30:00' WHERE \"Event ID Num\" = ?", {evening});
    dm->tbEvents->refresh();
    ASSERT_TRUE(dm->tbEvents->locate({"Event ID Num"}, {evening}));
    EXPECT_EQ(form->FirstElementStartTimeEdit->text(), "06:30 PM");
    ASSERT_TRUE(dm->tbEvents->locate({"Event ID Num"}, {event}));

    form->ElementsNavInsert();
    elements().setValue("Element Participant Type", "Congregation");
    form->ElementTimeEdit->setValue(12);
    elements().post();
    EXPECT_EQ(stored("SELECT \"Element Time\" FROM \"WorshipEventElements\"").toInt(), 12);

    prompts.thenAnswer(qel::ui::Answer::No, "Are you sure?");
    form->Button1Click();
    EXPECT_EQ(elementCount(), 1);
    prompts.thenAnswer(qel::ui::Answer::Yes, "Are you sure?");
    form->Button1Click();
    EXPECT_EQ(elementCount(), 0);
}

TEST_P(WorshipWindowTest, TemplatesThroughTheWindow)
{
    planService(false);
    elements().refresh();
    form->EditTemplates = [this] {
        dm->tbTemplates->insert();
        dm->tbTemplates->setValue("Template Name", "Sunday");
        dm->tbTemplates->post();
    };
    form->Saveastemplate1Click();
    EXPECT_FALSE(dm->tbTemplates->isOpen());
    EXPECT_EQ(count("WorshipTemplateElements"), 7);
    const qint32 next = addEvent("Evening", QDate(2009, 3, 22), QTime(18, 0));
    dm->tbEvents->refresh();
    ASSERT_TRUE(dm->tbEvents->locate({"Event ID Num"}, {next}));
    form->ChooseTemplate = [] { return std::nullopt; };
    form->Loadatemplate1Click();
    EXPECT_EQ(count("WorshipEventElements", "\"Event ID Num\" = ?", {next}), 0);
    const qint32 saved = stored("SELECT \"Template ID Num\" FROM \"WorshipTemplates\"").toInt();
    form->ChooseTemplate = [saved] { return saved; };
    form->Loadatemplate1Click();
    EXPECT_EQ(elements().recordCount(), 7);
    EXPECT_EQ(elements().value("Element").toString(), "Welcome");
}

TEST_P(WorshipWindowTest, TheFlowSheetStoresRunningTimesAndTakesTheDeaconLayout)
{
    planService(true);
    form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgPrint);
    std::shared_ptr<const qel::report::ReportDocument> shown;
    form->PrintPage->Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) {
        shown = std::move(doc);
    };
    form->PrintPage->BeginPrintingButtonClick();
    ASSERT_TRUE(shown);
    EXPECT_EQ(runningTimes(event).first(), "10:30:00");
    EXPECT_EQ(runningTimes(event).last(), "11:02:00");
    EXPECT_EQ(shown->paper(0).orientation, qel::report::Orientation::Landscape);
}

// A personnel list of nobody says so and shows no page: an event without participants, or whose
// participants are none of the kinds ticked; the flow sheet is the event's own page and prints.
TEST_P(WorshipWindowTest, APersonnelListOfNobodySaysSo)
{
    const QString nobody = QStringLiteral("No names were found in the worship event with the choices you selected.\r"
                                          "Choose others to print.");
    struct Row {
        const char* name;
        WorshipPrintPage::OutputForm output;
        bool individuals, groups, praise;
        std::function<void()> add;
        bool says;
    };
    const Row rows[] = {
        {"no participants", WorshipPrintPage::ofPersonnel, true, true, true, [] {}, true},
        {"the flow sheet of no elements", WorshipPrintPage::ofFlowSheet, true, true, true, [] {}, false},
        {"the congregation only", WorshipPrintPage::ofPersonnel, true, true, true,
         [this] { addElement(event, 1, "Congregation", "Congregation", "Hymn", 4); }, true},
        {"an individual, individuals not ticked", WorshipPrintPage::ofPersonnel, false, true, true,
         [this] { addElement(event, 2, "Individual", "Sue Baker", "Scripture", 3); }, true},
        {"an individual, individuals ticked", WorshipPrintPage::ofPersonnel, true, false, false, [] {}, false},
    };
    form->WorshipNotebook->setCurrentIndex(TWorshipEventsForm::pgPrint);
    WorshipPrintPage& page = *form->PrintPage;
    int shown = 0;
    page.Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++shown; };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.add();
        page.OutputFormCombo->setCurrentIndex(row.output);
        page.IndividualsCheck->setChecked(row.individuals);
        page.GroupsCheck->setChecked(row.groups);
        page.PraiseTeamCheck->setChecked(row.praise);
        prompts.clear();
        shown = 0;
        page.BeginPrintingButtonClick();
        EXPECT_EQ(shown, row.says ? 0 : 1);
        EXPECT_EQ(prompts.shown().size(), row.says ? 1U : 0U);
        if (row.says) {
            EXPECT_EQ(prompts.lastText(), nobody);
        }
    }
}

TEST_P(WorshipWindowTest, ThePhoneEntryMovesOnWithEnterAndAsksBeforeCancelling)
{
    addElement(event, 1, "Individual", "Pat Typed", "Prayer", 3);
    elements().refresh();
    RecordViewForm view(elements(), "Worship Participant Name and Phone Entry",
                        {{"NameEdit", "Participant Name", "Element Participant Name"},
                         {"HomePhoneEdit", "Home Phone", "Home Phone"},
                         {"WorkPhoneEdit", "Work Phone", "Work Phone"}});
    ASSERT_TRUE(qel::test::showActive(view));
    auto* name = view.findChild<QLineEdit*>("NameEdit");
    auto* home = view.findChild<QLineEdit*>("HomePhoneEdit");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), home);
    EXPECT_TRUE(view.isVisible());
    QTest::keyClicks(home, "217-555-0188");
    // No keeps the typing; Yes gives it up.
    prompts.thenAnswer(qel::ui::Answer::No, "Cancel the changes");
    view.Navigator->BtnClick(RecordNavigator::nbCancel);
    EXPECT_TRUE(elements().isModified());
    prompts.thenAnswer(qel::ui::Answer::Yes, "Cancel the changes");
    view.Navigator->BtnClick(RecordNavigator::nbCancel);
    EXPECT_FALSE(elements().isEditing());
    EXPECT_EQ(home->text(), "");
    // Closing keeps what was typed when the user says so.
    QTest::keyClicks(home, "555-0188");
    prompts.thenAnswer(qel::ui::Answer::Yes, "Save the changes to this record?");
    view.reject();
    EXPECT_EQ(column("SELECT \"Home Phone\" FROM \"WorshipEventElements\""), QStringList({"555-0188"}));
}

// The participant's phone boxes, as the Phones button opens them, keep a number whole: a
// domestic one typed in any usual form in the program's form, any other as typed.
TEST_P(WorshipWindowTest, TheParticipantsPhoneBoxesKeepTheNumberTypedWhole)
{
    addElement(event, 1, "Individual", "Pat Typed", "Prayer", 3);
    elements().refresh();
    const std::pair<const char*, const char*> forms[] = {
        {"(217) 555-1234", "217-555-1234"}, {"217.555.1234", "217-555-1234"},   {"2175551234", "217-555-1234"},
        {"555-1234", "555-1234"},           {"+44 20 7946 0958", "+44 20 7946 0958"},
        {"+1 416 555 0199", "+1 416 555 0199"}, {"020 7946 0958", "020 7946 0958"},
        {"217-555-1234 x12", "217-555-1234 x12"},
    };
    bool shown = false;
    qel::test::whenModalShows([&](QWidget* modal) {
        auto* view = qobject_cast<RecordViewForm*>(modal);
        ASSERT_NE(view, nullptr);
        shown = true;
        for (const char* field : {"Home Phone", "Work Phone"}) {
            auto* box = view->findChild<QLineEdit*>(QString::fromLatin1(field).remove(QLatin1Char(' ')) + "Edit");
            ASSERT_NE(box, nullptr) << field;
            for (const auto& [typed, kept] : forms) {
                SCOPED_TRACE(std::string(field) + " " + typed);
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Delete);
                qel::test::typeInto(box, QString::fromLatin1(typed));
                view->Navigator->BtnClick(RecordNavigator::nbPost);
                EXPECT_EQ(column(QStringLiteral("SELECT \"%1\" FROM \"WorshipEventElements\"").arg(QLatin1String(field))),
                          QStringList{QLatin1String(kept)});
            }
        }
    });
    form->EditParticipantPhones();
    EXPECT_TRUE(shown);
}

// The phone cells of the groups and praise team grids keep a number as a phone box does, typed key
// by key and committed by Enter or by Tab (past the last column, which saves the row).
TEST_P(WorshipWindowTest, ThePhoneCellsOfTheGridsKeepTheNumberTypedWhole)
{
    addGroup("Choir", "Mary Anderson", "", "");
    addPraise(event, "Sue Baker", "Vocals");
    dm->tbGroups->refresh();
    dm->tbPraise->refresh();
    form->WorshipNotebook->setCurrentIndex(1);
    ASSERT_TRUE(qel::test::showActive(*form));
    // Keys as the keyboard sends them, to the widget with the focus: the first opens the cell's line.
    const auto typeKeys = [](qel::ui::EditableGrid& grid, const QString& field, const QString& text) {
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(0, grid.dataModel()->columnOf(field)));
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const auto commit = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    };
    const auto typeIntoCell = [&](qel::ui::EditableGrid& grid, const QString& field, const QString& text, Qt::Key key) {
        typeKeys(grid, field, text);
        commit(key);
    };
    const std::pair<const char*, const char*> forms[] = {
        {"(217) 555-1234", "217-555-1234"}, {"217.555.1234", "217-555-1234"},   {"2175551234", "217-555-1234"},
        {"555-1234", "555-1234"},           {"+44 20 7946 0958", "+44 20 7946 0958"},
        {"+1 416 555 0199", "+1 416 555 0199"}, {"020 7946 0958", "020 7946 0958"},
        {"217-555-1234 x12", "217-555-1234 x12"},
    };
    const struct {
        qel::ui::EditableGrid* grid;
        qel::db::Table* table;
        const char* sql;
        QString home;
        QString work;
    } grids[] = {
        {form->GroupsGrid, dm->tbGroups,
         "SELECT \"Group Leader Home Phone\" || '|' || \"Group Leader Work Phone\" FROM \"WorshipGroups\"",
         "Group Leader Home Phone", "Group Leader Work Phone"},
        {form->PraiseGrid, dm->tbPraise, "SELECT \"Home Phone\" || '|' || \"Work Phone\" FROM \"WorshipPraise\"",
         "Home Phone", "Work Phone"},
    };
    for (const auto& g : grids) {
        for (const auto& [typed, kept] : forms) {
            SCOPED_TRACE(g.grid->objectName().toStdString() + " " + typed);
            // Enter commits the home phone; Tab out of the work phone, the last column, saves the row.
            typeIntoCell(*g.grid, g.home, QString::fromLatin1(typed), Qt::Key_Return);
            typeIntoCell(*g.grid, g.work, QString::fromLatin1(typed), Qt::Key_Tab);
            EXPECT_FALSE(g.table->isEditing());
            EXPECT_EQ(column(QString::fromLatin1(g.sql)), QStringList{QLatin1String(kept) + '|' + QLatin1String(kept)});
        }
        EXPECT_EQ(prompts.shown().size(), 0U);

        // Too long for the field: the key past its width is refused aloud, the number is not cut unseen.
        typeKeys(*g.grid, g.home, QStringLiteral("+44 20 7946 0958 x123"));
        ASSERT_EQ(prompts.shown().size(), 1U);
        EXPECT_EQ(prompts.lastText(), "'+44 20 7946 0958 x123' does not fit in the phone box: it holds at most 20 characters.\r"
                                      "The box keeps '+44 20 7946 0958 x12', and that is what is stored unless you mend it.");
        // The refusal's box takes the focus from the window: the cell's line stays open with what
        // was typed, and the user goes on there.
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(line, nullptr);
        {
            QWidget refusal; // comes up over the window as the refusal's box does
            ASSERT_TRUE(qel::test::showActive(refusal));
            EXPECT_EQ(g.grid->indexWidget(g.grid->currentIndex()), line);
        }
        ASSERT_TRUE(qel::test::showActive(*form));
        EXPECT_EQ(QApplication::focusWidget(), line);
        EXPECT_EQ(line->text(), "+44 20 7946 0958 x12");
        commit(Qt::Key_Return);
        EXPECT_EQ(g.grid->cellText(0, g.grid->dataModel()->columnOf(g.home)), "+44 20 7946 0958 x12");
        prompts.clear();

        // A number stored in another form and only passed through stays as it was.
        g.table->cancel();
        g.table->edit();
        g.table->setValue(g.home, "(217) 555-9876");
        g.table->post();
        g.grid->setCurrentIndex(g.grid->model()->index(0, g.grid->dataModel()->columnOf(g.home)));
        QTest::keyClick(g.grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(g.table->isModified());
        EXPECT_EQ(column(QString::fromLatin1(g.sql)), QStringList{"(217) 555-9876|217-555-1234 x12"});
    }
}

} // namespace

QEL_ON_EVERY_BACKEND(WorshipWindowTest);
