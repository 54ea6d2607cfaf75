/*
 * Tests the events module's cast handling. Unit tests cover how CastConditions builds and resets
 * filters, the name and team helpers, and sorting in the cast-roles pick-list editor. Fixture
 * tests on every backend insert EventCast rows and drive TEventsForm over the data module's tbCast
 * table: filtering, e-mail to the clipboard, contact editing, copying between events and from the
 * names file, grid entry and the printed cast lists. The hooks ShowContact, Links.FindIndividual,
 * PreviewHandler and EMailHooks are set to lambdas so that tests script the dialogs, lookup,
 * preview and clipboard. The global CastRolesList is swapped for each fixture test and restored
 * afterwards.
 */
#include "members/MembersDataModule.h"

#include "modules/events/CastConditions.h"
#include "modules/events/CastLists.h"
#include "modules/events/TEventsForm.h"
#include "core/picklists/PickListNames.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportRun.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/HistoryComboBox.h"
#include "support/GoldenFile.h"
#include "support/MemoryPickListStore.h"
#include "support/ActiveWindow.h"
#include "support/CheckedModels.h"
#include "support/ModalWindow.h"
#include "support/SetUpBase.h"
#include "support/TwelveCharacterPhones.h"
#include "support/Typing.h"
#include "widgets/RecordNavigator.h"
#include "platform/ui/EditableGrid.h"

#include <QApplication>
#include <QToolButton>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTabWidget>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;
using namespace qel::members;
using qel::ui::Answer;

namespace {

// Fields are set here in a different order from the one the filter uses. The filter always lists
// Event, Role, Team, Category, then the three costume flags. The false value of returned still
// counts as a condition.
TEST(CastConditions, JoinInTheirOrderAndResetKeepsTheCategory)
{
    CastConditions c;
    c.event = QStringLiteral("Passion Play");
    c.returned = false;
    c.category = QStringLiteral("Crowd");
    c.role = QStringLiteral("Pilate");
    c.fitted = true;
    c.team = QStringLiteral("2");
    c.checkedOut = true;
    EXPECT_EQ(c.filter().fieldNames(),
              (QStringList{QStringLiteral("Event"), QStringLiteral("Role"), QStringLiteral("Team"), QStringLiteral("Category"),
                           QStringLiteral("Costume Fitted"), QStringLiteral("Costume Checked Out"),
                           QStringLiteral("Costume Returned")}));
    // reset sets the new event and clears role, team and the flags, while the category stays set.
    c.reset(QStringLiteral("Pageant"));
    EXPECT_EQ(c.event, QStringLiteral("Pageant"));
    EXPECT_EQ(c.filter().fieldNames(), (QStringList{QStringLiteral("Event"), QStringLiteral("Category")}));
}

TEST(CastConditions, NamesAndTeamLabels)
{
    EXPECT_EQ(CastMemberName(QStringLiteral("Reyes"), QStringLiteral("Ana")), QStringLiteral("Reyes, Ana"));
    // An empty last name gives "(Unassigned)" whatever the first name is.
    EXPECT_EQ(CastMemberName(QString(), QStringLiteral("Ana")), QStringLiteral("(Unassigned)"));
    EXPECT_EQ(TeamLabel(QStringLiteral("3")), QStringLiteral("Edrik/Spanish"));
    EXPECT_EQ(TeamLabel(QStringLiteral("4")), QString());
    EXPECT_EQ(DefaultCastCategories().size(), 28);
}

TEST(CastRolesEditor, SortsEmptyRowsFirstIgnoringCaseAndRefusesAnApostrophe)
{
    qel::test::MemoryPickListStore store;
    // The global list is saved so that the end of the test can put it back for the other tests.
    const QStringList saved = CastRolesList;
    CastRolesList = {QStringLiteral("pilate"), QString(), QStringLiteral("Herod")};
    // The store's memo is the list joined by CRLF, the empty row included.
    store.memos[PickListId::CastRoles] = QStringLiteral("pilate\r\n\r\nHerod"); // as the list was loaded
    TEditMenusForm editor(store);
    editor.SelectList(16);
    // Empty rows sort first and case is ignored, so "Herod" comes before "pilate".
    editor.SortList();
    EXPECT_EQ(CastRolesList, (QStringList{QString(), QStringLiteral("Herod"), QStringLiteral("pilate")}));
    // And saved in that order.
    EXPECT_EQ(store.memos.value(PickListId::CastRoles).remove(QLatin1Char('\r')).split(QLatin1Char('\n')),
              (QStringList{QString(), QStringLiteral("Herod"), QStringLiteral("pilate")}));

    qel::test::ScriptedPrompts prompts;
    auto* rows = editor.findChild<QTableWidget*>(QStringLiteral("MenuEditor"));
    ASSERT_NE(rows, nullptr);
    rows->setCurrentCell(0, 0);
    rows->item(0, 0)->setText(QStringLiteral("Peter's wife"));
    // EditorExit refuses to leave while a row holds an apostrophe and reports this through the
    // prompt captured by ScriptedPrompts.
    EXPECT_FALSE(editor.EditorExit());
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("You cannot use an apostrophe")));
    CastRolesList = saved;
}

// The lists carry today's date: the references hold a stand-in.
QString withoutToday(QString dump)
{
    // Only the quoted short-date text of today is replaced, so report dumps made on different days
    // compare equal.
    return dump.replace(QLatin1Char('"') + qel::text::shortDateText(QDate::currentDate()) + QLatin1Char('"'),
                        QStringLiteral("\"<today>\""));
}

class EventsTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        savedRoles = CastRolesList;
        // Three roles the tests can rely on, whatever the stored list holds.
        CastRolesList = {QStringLiteral("Pilate"), QStringLiteral("Soldier"), QStringLiteral("Herod")};
    }
    void TearDown() override
    {
        // The roles are put back before the base fixture tears down.
        CastRolesList = savedRoles;
        MembersDataModuleTest::TearDown();
    }

    // Each row gets language 'E', the same home and cell numbers, and all three costume flags set
    // to 0. E-mail and category are optional.
    void addCast(const QString& event, const QString& last, const QString& first, const QString& role, const QString& team,
                 const QString& email = {}, const QString& category = {})
    {
        db.exec(QStringLiteral("INSERT INTO \"EventCast\" (\"Event\", \"Last Name\", \"First Name\", \"Role\", \"Team\", "
                               "\"Language\", \"E-Mail\", \"Category\", \"Home\", \"Cell\", \"Costume Fitted\", "
                               "\"Costume Checked Out\", \"Costume Returned\") VALUES (?, ?, ?, ?, ?, 'E', ?, ?, '555-0101', "
                               "'555-0199', 0, 0, 0)"),
                {event, last, first, role, team, email, category});
    }

    // The history gives the event combo two events. FormShow opens on the first, "Passion Play",
    // as the tests expect.
    std::unique_ptr<TEventsForm> window()
    {
        auto form = std::make_unique<TEventsForm>(*dm->tbCast);
        form->EventCombo->setHistoryItems({QStringLiteral("Passion Play"), QStringLiteral("Pageant")});
        form->FormShow();
        return form;
    }

    // Walks tbCast itself, so the table's current row is left wherever the walk ends.
    QStringList shownNames()
    {
        QStringList names;
        qel::db::Table& cast = *dm->tbCast;
        for (cast.first(); !cast.eof(); cast.next())
            names << cast.value(QStringLiteral("Last Name")).toString();
        return names;
    }

    QStringList savedRoles;
};

TEST_P(EventsTest, OpensOnTheFirstEventWithTheDefaultCategoriesAndFiltersByRole)
{
    addCast(QStringLiteral("Passion Play"), QStringLiteral("Reyes"), QStringLiteral("Ana"), QStringLiteral("Soldier"),
            QStringLiteral("1"), QStringLiteral("ana@example.org"), QStringLiteral("Crowd"));
    addCast(QStringLiteral("Passion Play"), QStringLiteral("Bell"), QStringLiteral("Cy"), QStringLiteral("Pilate"),
            QStringLiteral("2"), QStringLiteral("cy@example.org"));
    addCast(QStringLiteral("Passion Play"), QStringLiteral("Cole"), QStringLiteral("Di"), QStringLiteral("Soldier"),
            QStringLiteral("1"));
    addCast(QStringLiteral("Pageant"), QStringLiteral("Dunn"), QStringLiteral("Ed"), QStringLiteral("Soldier"),
            QStringLiteral("1"), QStringLiteral("ed@example.org"));
    auto form = window();
    EXPECT_EQ(form->EventCombo->currentText(), QStringLiteral("Passion Play"));
    EXPECT_EQ(form->Categories(), DefaultCastCategories());
    // Cast page: role and last name order.
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Bell"), QStringLiteral("Cole"), QStringLiteral("Reyes")}));

    form->rbSpecificRole->setChecked(true);
    form->RoleCombo->setCurrentText(QStringLiteral("Soldier"));
    // RoleChosen is called directly with the chosen text to apply the filter.
    form->RoleChosen(QStringLiteral("Soldier"));
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Cole"), QStringLiteral("Reyes")}));

    // Only the shown rows' addresses, each followed by the separator.
    QString clipboard;
    form->EMailHooks.setClipboardText = [&](const QString& text) { clipboard = text; };
    // With destination 1, the addresses reach the clipboard hook.
    Program().GlobalLocalPreferences.setEMailDestination(1);
    form->SendEMailClick();
    // Cole has no e-mail, so of the two Soldiers shown only Reyes' address goes out, and the
    // message counts 1 name.
    EXPECT_EQ(clipboard, QStringLiteral("ana@example.org, "));
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The e-mail addresses for 1 names have been sent to clipboard."));

    // A category chosen stays when the page changes; role and team do not.
    form->CategoryChosen(QStringLiteral("Crowd"));
    // Page 1 is the other tab. Turning to it clears the role filter but keeps "Crowd", which
    // leaves only Reyes.
    form->Pages->setCurrentIndex(1);
    EXPECT_FALSE(form->Conditions().role.has_value());
    EXPECT_EQ(form->Conditions().category, QStringLiteral("Crowd"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Reyes")});
    EXPECT_TRUE(form->FormClose());
}

TEST_P(EventsTest, ANewRowTakesTheShownEventAndCopiesGoToTheTargetEvent)
{
    auto form = window();
    qel::db::Table& cast = *dm->tbCast;
    cast.append();
    cast.setValue(QStringLiteral("Last Name"), QStringLiteral("Reyes"));
    cast.setValue(QStringLiteral("First Name"), QStringLiteral("Ana"));
    cast.setValue(QStringLiteral("Role"), QStringLiteral("Pilate"));
    cast.setValue(QStringLiteral("Team"), QStringLiteral("2"));
    cast.setValue(QStringLiteral("E-Mail"), QStringLiteral("ana@example.org"));
    cast.post();
    // The row was posted with no Event, yet it stores the event shown in the combo.
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Event\" FROM \"EventCast\"")).toString(), QStringLiteral("Passion Play"));

    // The contact expand writes the phones and the address.
    form->ShowContact = [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Cell"))->setText(QStringLiteral("217-555-0100"));
        // The spaces around the address are trimmed when it is stored, as the next check shows.
        dialog.findChild<QLineEdit*>(QStringLiteral("E-Mail"))->setText(QStringLiteral(" ana@example.net "));
        return true;
    };
    form->EditContact();
    EXPECT_EQ(stored(QStringLiteral("SELECT \"E-Mail\" FROM \"EventCast\"")).toString(), QStringLiteral("ana@example.net"));
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Cell\" FROM \"EventCast\"")).toString(), QStringLiteral("217-555-0100"));

    // No target: refused, nothing written.
    form->MoveToCombo->setCurrentText(QString());
    // With an empty target the copy is refused and no row is added.
    form->CopyToEvent();
    EXPECT_EQ(count(QStringLiteral("EventCast")), 1);

    form->MoveToCombo->setCurrentText(QStringLiteral("Pageant"));
    // The confirmation is answered Yes only for this exact question text.
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Send Ana Reyes to Pageant?"));
    form->CopyToEvent();
    EXPECT_EQ(count(QStringLiteral("EventCast")), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Role\" FROM \"EventCast\" WHERE \"Event\" = 'Pageant'")).toString(),
              QStringLiteral("Pilate"));
    EXPECT_EQ(stored(QStringLiteral("SELECT \"E-Mail\" FROM \"EventCast\" WHERE \"Event\" = 'Pageant'")).toString(),
              QStringLiteral("ana@example.net"));
    // The copy takes role, e-mail and language but not team.
    EXPECT_TRUE(stored(QStringLiteral("SELECT \"Team\" FROM \"EventCast\" WHERE \"Event\" = 'Pageant'")).toString().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Language\" FROM \"EventCast\" WHERE \"Event\" = 'Pageant'")).toString(),
              QStringLiteral("E"));
    // The window still shows Passion Play, so the copy in Pageant is not listed.
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Reyes")});
    EXPECT_TRUE(form->FormClose());
}

// "+" puts the focus in the new cast row's first cell: the name is typed at once and stored.
TEST_P(EventsTest, ANewCastRowIsTypedRightAfterThePlus)
{
    auto form = window();
    // The form must be active for the focus checks and typed keys to reach it.
    ASSERT_TRUE(qel::test::showActive(*form));
    QTest::mouseClick(form->Navigator->button(RecordNavigator::nbInsert), Qt::LeftButton);
    ASSERT_TRUE(form->CastGrid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == form->CastGrid);
    qel::test::typeKeys(*form, QStringLiteral("Reyes"));
    qel::test::pressKey(*form, Qt::Key_Tab);
    qel::test::typeKeys(*form, QStringLiteral("Ana"));
    qel::test::pressKey(*form, Qt::Key_Tab);
    QTest::mouseClick(form->Navigator->button(RecordNavigator::nbPost), Qt::LeftButton);
    // Event is filled from the shown event even though it was never typed.
    EXPECT_EQ(column(QStringLiteral("SELECT \"Last Name\" || '/' || \"First Name\" || '/' || \"Event\" FROM \"EventCast\"")),
              QStringList({"Reyes/Ana/Passion Play"}));
}

TEST_P(EventsTest, APersonCopiedFromTheNamesFileIsCutToTheCastWidthsButAPhoneIsLeftOutAndSaid)
{
    db.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Family ID Num\", \"Last Name\", \"First Name\", \"Cell\", "
                           "\"EMail Address\") VALUES (2, 'Abernathy-Whitcombe', 'Maximiliana', '217-555-0142', "
                           "'max@example.org')"));
    const qint32 id = stored(QStringLiteral("SELECT MAX(\"Indiv ID Num\") FROM \"Individuals\"")).toInt();
    auto form = window();
    // The lookup returns the new person at once, as if the user had picked them.
    form->Links.FindIndividual = [id] { return std::optional(IndividualLookupResult{id, 2, 1}); };
    form->CopyFromNames();
    // "Abernathy-Whitc" is the first 15 characters of the surname.
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Last Name\" FROM \"EventCast\"")).toString(), QStringLiteral("Abernathy-Whitc"));
    EXPECT_EQ(stored(QStringLiteral("SELECT \"E-Mail\" FROM \"EventCast\"")).toString(), QStringLiteral("max@example.org"));
    // The home phone comes from the family record, not the individual.
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Home\" FROM \"EventCast\"")).toString(),
              stored(QStringLiteral("SELECT \"Home Phone\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 2")).toString());
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Event\" FROM \"EventCast\"")).toString(), QStringLiteral("Passion Play"));
    EXPECT_EQ(prompts.shown().size(), 0U);
    // A cut phone number is a wrong one: a number too long for the cast is left out, and said.
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Cell\" = '+44 20 7946 0958' WHERE \"Indiv ID Num\" = ?"), {id});
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone\" = '020 7946 0958' WHERE \"Family ID Num\" = 2"));
    form->CopyFromNames();
    // COALESCE lets the check pass whether a left-out phone is stored as null or as empty.
    EXPECT_EQ(stored(QStringLiteral("SELECT COALESCE(\"Home\", '') || '/' || COALESCE(\"Cell\", '') FROM \"EventCast\"")).toString(),
              QStringLiteral("/"));
    EXPECT_EQ(prompts.lastText(),
              QStringLiteral("Left out, as it does not fit: the cell phone +44 20 7946 0958 (the cast list holds 12 characters) "
                             "and the home phone 020 7946 0958 (the cast list holds 12 characters). A shorter number can "
                             "be typed in the contact information."));
    // A lookup cancelled changes nothing.
    form->Links.FindIndividual = [] { return std::optional<IndividualLookupResult>(); };
    form->CopyFromNames();
    // After three calls there is still one row: the second copy refilled that row, and the
    // cancelled one added nothing.
    EXPECT_EQ(count(QStringLiteral("EventCast")), 1);
    EXPECT_TRUE(form->FormClose());
}

// Filled by keepWarning while the click below runs.
QStringList loggedWarnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only warnings are kept. Other message types are dropped.
    if (type == QtWarningMsg)
        loggedWarnings << message;
}

// A click on the arrow of a new row's Last Name cell runs the names lookup, whose window takes the
// focus from the cell; the person chosen fills the row, which is saved. The window goes on, on the
// stored row, with nothing of the cell's editor left.
TEST_P(EventsTest, TheLastNameDropDownFillsAndSavesTheNewRow)
{
    db.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Family ID Num\", \"Last Name\", \"First Name\", \"Cell\") "
                           "VALUES (2, 'Reyes', 'Ana', '217-555-0142')"));
    const qint32 id = stored(QStringLiteral("SELECT MAX(\"Indiv ID Num\") FROM \"Individuals\"")).toInt();
    auto form = window();
    ASSERT_TRUE(qel::test::showActive(*form));
    const qel::test::CheckedModels checked(*form);
    // A real modal dialog parented to the form takes the focus from the cell's editor, which is
    // the situation under test. Only an accepted exec returns the person.
    form->Links.FindIndividual = [&form, id] {
        QDialog lookup(form.get());
        qel::test::whenModalShows([](QWidget* shown) { ASSERT_TRUE(QTest::qWaitForWindowActive(shown)); });
        return lookup.exec() == QDialog::Accepted ? std::optional(IndividualLookupResult{id, 2, 1}) : std::nullopt;
    };
    QTest::mouseClick(form->Navigator->button(RecordNavigator::nbInsert), Qt::LeftButton);
    // Typing into the new row opens the Last Name cell's editor, a combo box, which the next lines
    // fetch.
    qel::test::typeKeys(*form, QStringLiteral("Re"));
    // A QPointer lets the later check see that the editor was deleted.
    const QPointer<QComboBox> cell = qobject_cast<QComboBox*>(
        form->CastGrid->indexWidget(form->CastGrid->currentIndex()));
    ASSERT_NE(cell, nullptr);
    QStyleOptionComboBox option;
    option.initFrom(cell);
    option.editable = true;
    // The arrow rectangle is computed for an editable combo, so the click lands on the drop-down
    // arrow and not in the text.
    const QRect arrow = cell->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, cell);

    loggedWarnings.clear();
    // The handler is installed only around the click and the event settling, then the previous one
    // is restored.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, cell->mapTo(form.get(), arrow.center()));
    qel::test::settleEvents();
    // Deferred deletes are flushed so that the editor's deletion has happened before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInstallMessageHandler(previous);

    EXPECT_EQ(loggedWarnings, QStringList());
    EXPECT_TRUE(cell.isNull());
    // Browse means the filled row was posted, not left in edit.
    EXPECT_EQ(dm->tbCast->state(), qel::db::DatasetState::Browse);
    EXPECT_EQ(column(QStringLiteral("SELECT \"Last Name\" || '/' || \"First Name\" || '/' || \"Cell\" || '/' || \"Event\" "
                                    "FROM \"EventCast\"")),
              QStringList({"Reyes/Ana/217-555-0142/Passion Play"}));
    const QModelIndex current = form->CastGrid->currentIndex();
    // After the save, the current cell moves on to the Role column of the same row.
    EXPECT_EQ(form->CastGrid->fieldOfColumn(current.column()), QStringLiteral("Role"));
    EXPECT_EQ(form->CastGrid->cellText(current.row(), form->CastGrid->dataModel()->columnOf(QStringLiteral("Last Name"))),
              QStringLiteral("Reyes"));
    EXPECT_EQ(form->CastGrid->model()->rowCount(), 1);
    EXPECT_TRUE(form->FormClose());
}

TEST_P(EventsTest, TheFiveCastLists)
{
    const QString event = QStringLiteral("Passion Play");
    // An unnamed Herod row is included to test the "(Unassigned)" line.
    addCast(event, QString(), QString(), QStringLiteral("Herod"), QStringLiteral("1"));
    for (int i = 1; i <= 9; ++i)
        addCast(event, QStringLiteral("Member%1").arg(i), QStringLiteral("F"), QStringLiteral("Soldier"),
                QString::number(i % 5), QStringLiteral("m%1@example.org").arg(i));
    addCast(event, QStringLiteral("Bell"), QStringLiteral("Cy"), QStringLiteral("Pilate"), QStringLiteral("4"));
    auto form = window();
    // Only indices 1 to 5 are used, one for each list.
    QString dumps[6];
    for (int list = 1; list <= 5; ++list) {
        std::shared_ptr<const qel::report::ReportDocument> shown;
        form->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) { shown = doc; };
        form->ShadeEdit->setValue(20);
        form->PrintCombo->setCurrentIndex(list);
        form->PrintComboChange(list);
        ASSERT_TRUE(shown) << list;
        // After each print the combo goes back to its prompt text, so choosing the same list again
        // fires again.
        EXPECT_EQ(form->PrintCombo->currentText(), TEventsForm::PrintPrompt);
        dumps[list] = withoutToday(qel::report::dumpDocument(*shown));
    }
    EXPECT_TRUE(dumps[1].contains(QStringLiteral("(Unassigned)")));
    // List 2 leaves the unnamed row out.
    EXPECT_FALSE(dumps[2].contains(QStringLiteral("(Unassigned)")));
    EXPECT_TRUE(form->FormClose());
    // Reference pages are compared only on SQLite.
    if (GetParam() != qel::test::Backend::SQLite)
        return; // the same pages on both engines: one reference
    for (int list = 1; list <= 5; ++list)
        qel::test::expectGolden(QStringLiteral("modules/events/golden/CastList%1.txt").arg(list), dumps[list]);
}

// A cast list of nobody says so and shows no page: an event without cast, and for the lists of
// names an event whose only row has no name yet (the role list prints it as "(Unassigned)").
TEST_P(EventsTest, EveryCastListOfNobodySaysSo)
{
    addCast(QStringLiteral("Pageant"), QString(), QString(), QStringLiteral("Herod"), QStringLiteral("1"));
    const QString nobody =
        QStringLiteral("No names were found in the cast with the choices you selected.\rChoose others to print.");
    struct Row {
        const char* event;
        CastList list;
        bool says;
    };
    // Passion Play has no cast here, so every list declines. Pageant's only row is unnamed, so
    // only the by-role list prints it.
    const Row rows[] = {
        {"Passion Play", CastList::ByRole, true},         {"Passion Play", CastList::NameRoleTeam, true},
        {"Passion Play", CastList::NameRoleContact, true}, {"Passion Play", CastList::RoleNameContact, true},
        {"Passion Play", CastList::EMail, true},           {"Pageant", CastList::ByRole, false},
        {"Pageant", CastList::NameRoleTeam, true},         {"Pageant", CastList::NameRoleContact, true},
        {"Pageant", CastList::RoleNameContact, true},      {"Pageant", CastList::EMail, true},
    };
    auto form = window();
    int shown = 0;
    form->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++shown; };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.event << " list " << int(row.list));
        form->EventCombo->setCurrentText(QString::fromLatin1(row.event));
        form->EventComboChange();
        // Prompts and the preview count are cleared before each list, so each row's counts are its
        // own.
        prompts.clear();
        shown = 0;
        form->PrintCombo->setCurrentIndex(int(row.list));
        form->PrintComboChange(int(row.list));
        // A list either previews once or prompts once, never both.
        EXPECT_EQ(shown, row.says ? 0 : 1);
        EXPECT_EQ(prompts.shown().size(), row.says ? 1U : 0U);
        if (row.says) {
            EXPECT_EQ(prompts.lastText(), nobody);
        }
        EXPECT_EQ(form->PrintCombo->currentText(), TEventsForm::PrintPrompt);
    }
    EXPECT_TRUE(form->FormClose());
}

TEST_P(EventsTest, ALandscapeListRunsOverTwoPages)
{
    const QString event = QStringLiteral("Passion Play");
    for (int i = 1; i <= 45; ++i)
        addCast(event, QStringLiteral("Member%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("F"),
                QStringLiteral("Soldier"), QStringLiteral("1"), QStringLiteral("m%1@example.org").arg(i));
    auto form = window();
    std::shared_ptr<const qel::report::ReportDocument> shown;
    form->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) { shown = doc; };
    // The handler is called directly without setting the combo.
    form->PrintComboChange(int(CastList::NameRoleContact));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pageCount(), 2);
    const QString dump = withoutToday(qel::report::dumpDocument(*shown));
    EXPECT_TRUE(dump.contains(QStringLiteral("Passion Play Cast List, continued...")));
    EXPECT_TRUE(form->FormClose());
    if (GetParam() != qel::test::Backend::SQLite)
        return;
    qel::test::expectGolden(QStringLiteral("modules/events/golden/CastListLandscape.txt"), dump);
}

// Clicks the contact dialog's OK, which closes it only when taken.
void clickOk(QDialog& dialog)
{
    // OK is clicked through the button box, so the dialog's own accept check runs.
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

QLineEdit* contactBox(QDialog& dialog, const char* field)
{
    // Finds a contact box by its object name, which is the field name.
    return dialog.findChild<QLineEdit*>(QLatin1String(field));
}

// The home and cell phones hold 12 characters: a number written any usual way is taken when its
// stored form fits, and stored in that form; what can never fit is refused aloud at the key, and a
// number left unfinished at OK, with nothing written.
TEST_P(EventsTest, ContactPhonesTakeAnyFormWhoseStoredFormFits)
{
    addCast(QStringLiteral("Passion Play"), QStringLiteral("Reyes"), QStringLiteral("Ana"), QStringLiteral("Pilate"),
            QStringLiteral("1"));
    auto form = window();
    const auto storedPhones = [this] {
        return stored(QStringLiteral("SELECT \"Home\" || '/' || \"Cell\" FROM \"EventCast\"")).toString();
    };

    // Each pair is a typed number and the form it is stored in. Both boxes get the same text, so
    // both columns must hold it.
    for (const auto& [typed, kept] : qel::test::TwelveCharacterPhonesThatFit) {
        SCOPED_TRACE(typed);
        form->ShowContact = [typed](QDialog& dialog) {
            for (const char* field : {"Home", "Cell"}) {
                contactBox(dialog, field)->clear();
                QTest::keyClicks(contactBox(dialog, field), QString::fromLatin1(typed));
            }
            clickOk(dialog);
            return dialog.result() == QDialog::Accepted;
        };
        form->EditContact();
        EXPECT_EQ(storedPhones(), QStringLiteral("%1/%1").arg(QLatin1String(kept)));
    }
    EXPECT_EQ(prompts.shown().size(), 0U);

    // Never to fit in 12: the first key past what can be stored is refused and said, what came
    // before it stays in the box, and the refusal says what that is stored as.
    for (const auto& [typed, kept, keptStored] : qel::test::TwelveCharacterPhonesThatOverrun) {
        SCOPED_TRACE(typed);
        prompts.clear();
        QString left;
        form->ShowContact = [typed, &left](QDialog& dialog) {
            contactBox(dialog, "Cell")->clear();
            QTest::keyClicks(contactBox(dialog, "Cell"), QString::fromLatin1(typed));
            left = contactBox(dialog, "Cell")->text();
            // Returning false leaves the row unwritten, so only the prompt and the box text are
            // checked.
            return false;
        };
        form->EditContact();
        EXPECT_EQ(left, QLatin1String(kept));
        ASSERT_FALSE(prompts.shown().empty());
        EXPECT_EQ(prompts.shown().front().text,
                  QStringLiteral("'%1' does not fit in the phone box: it holds at most 12 characters.\r"
                                 "The box keeps '%2', and that is what is stored unless you mend it.")
                      .arg(QString::fromLatin1(typed).left(qstrlen(kept) + 1), QLatin1String(keptStored)));
    }

    // Unfinished at OK: refused, the dialog stays and nothing is written; finished there, OK
    // clicked without leaving the box stores the stored form.
    prompts.clear();
    bool firstOkTaken = true;
    QString firstStored;
    form->ShowContact = [&](QDialog& dialog) {
        contactBox(dialog, "Home")->clear();
        // "(217) 555-123" is still missing a digit, so the first OK is refused.
        QTest::keyClicks(contactBox(dialog, "Home"), QStringLiteral("(217) 555-123"));
        clickOk(dialog);
        firstOkTaken = dialog.result() == QDialog::Accepted;
        // The stored phones are still those the earlier loops left, which shows that the refused
        // OK wrote nothing.
        firstStored = storedPhones();
        // The missing digit completes the number, and the second OK stores it in the form
        // 217-555-1234. Cell is untouched.
        QTest::keyClicks(contactBox(dialog, "Home"), QStringLiteral("4"));
        clickOk(dialog);
        return dialog.result() == QDialog::Accepted;
    };
    form->EditContact();
    EXPECT_FALSE(firstOkTaken);
    EXPECT_EQ(firstStored, QStringLiteral("555-1234/555-1234"));
    ASSERT_EQ(prompts.shown().size(), 1U);
    EXPECT_EQ(prompts.lastText(), "'(217) 555-123' does not fit in the phone box: it holds at most 12 characters.");
    EXPECT_EQ(storedPhones(), QStringLiteral("217-555-1234/555-1234"));
    EXPECT_TRUE(form->FormClose());
}

} // namespace

QEL_ON_EVERY_BACKEND(EventsTest);
