// The windows opened for one person (the records window's, and gift entry's pledges) hold that
// person: when another desk deletes them while the window is open, the first add (a removal, a
// change) is refused by name, the window closes, and nothing it is asked to add or remove is stored
// or removed on anyone (the shared people table has meanwhile moved on to a housemate). The records
// window then shows the household as stored.

#include "MembersDataModule.h"

#include "contributions/pledges/TPledgesDefinitionForm.h"
#include "core/settings/TPreferences.h"
#include "members/childregistry/TChildRegistryForm.h"
#include "members/householdpages/RecordsWindowLinks.h"
#include "members/popups/TIndAttendanceForm.h"
#include "members/popups/TPickFromMenuForm.h"
#include "members/popups/TVisitationForm.h"
#include "members/popups/TWorkInfoForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "platform/ui/EditableGrid.h"
#include "widgets/HeldPerson.h"
#include "widgets/RecordNavigator.h"
#include "support/SetUpBase.h"
#include "support/StoredMembers.h"
#include "support/Typing.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>

using namespace qel::core;
using namespace qel::members;
using qel::contributions::TPledgesDefinitionForm;
using qel::test::ScriptedPrompts;
using qel::widgets::RecordNavigator;

namespace {

const QString MaryGone = QStringLiteral("Mary Anderson is no longer on file: deleted at another workstation");

// One window opened on Mary, and what one add in it is.
struct PersonWindow {
    const char* name;
    const char* table;   // where an add would store its row
    const char* titled;  // the window's title, naming Mary
    // Opens the window as its opener does (not shown: its set-up runs).
    std::function<std::unique_ptr<QDialog>()> open;
    // One add as the user makes it.
    std::function<void(QDialog&)> add;
};

std::unique_ptr<QDialog> pickWindow(PickListId list)
{
    auto window = std::make_unique<TPickFromMenuForm>();
    EXPECT_TRUE(window->Prepare(list));
    return window;
}

// Mary's child registry, as the records window opens it.
std::unique_ptr<QDialog> registryWindow()
{
    auto window = std::make_unique<TChildRegistryForm>(Program().DM->QELDatabase(), 2);
    window->setWindowTitle(QStringLiteral("Child Registry for Mary Anderson"));
    window->FormActivate();
    return window;
}

// Mary's pledges, as gift entry opens them.
std::unique_ptr<QDialog> pledgesWindow()
{
    auto window = std::make_unique<TPledgesDefinitionForm>();
    window->FormShow();
    return window;
}

// Mary's first item removed, as the user removes it.
void removePick(QDialog& window)
{
    auto& pick = static_cast<TPickFromMenuForm&>(window);
    if (!pick.isEnabled())
        return; // closing: nothing takes the click
    pick.SelectionsList->setCurrentIndex(pick.SelectionsList->model()->index(0, 0));
    pick.RemoveItemButton->click();
}

void addPick(QDialog& window)
{
    auto& pick = static_cast<TPickFromMenuForm&>(window);
    if (pick.PickList->count() > 0)
        pick.PickList->item(0)->setSelected(true);
    pick.CopyToButton->click();
}

// A row typed into the grid and saved by the navigator's check mark.
void addGridRow(QDialog& window, const QString& dateField, const QString& textField, const QString& text)
{
    auto* grid = window.findChild<qel::ui::EditableGrid*>();
    auto* navigator = window.findChild<RecordNavigator*>(QStringLiteral("DBNavigator1"));
    ASSERT_TRUE(grid && navigator);
    if (!window.isEnabled())
        return; // closing: nothing takes the keys
    grid->InsertRow();
    qel::db::Table& rows = *grid->table();
    if (!rows.isEditing())
        return;
    rows.setValue(dateField, QDate(2009, 3, 15));
    rows.setValue(textField, text);
    navigator->BtnClick(RecordNavigator::nbPost);
}

class HeldPersonWindowsTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        Program().OfficesPickList = {"Deacon"};
        Program().TalentsPickList = {"Choir"};
        Program().ActivitiesPickList = {"Youth"};
        Program().User1PickList = {"Greeter"};
        Program().User2PickList = {"Driver"};
        Program().ContribAccountsPickList = {"Tithe", "Building Fund"};
        Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser1, "Ministries");
        Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser2, "Helpers");
        dm->tbAttendance->open();
        insert("ChildRegistry", {{"Indiv ID Num", 2}, {"School Name", "Lincoln"}});
        insertMarysPledge();
    }

    void insertMarysPledge()
    {
        insert("ContribPledges", {{"Indiv ID Num", 2}, {"Family ID Num", 1}, {"Pledge Year", 2009},
                                  {"Pledge Account", "Tithe"}, {"Pledge Amount", qint64(6000000)},
                                  {"Pledge Interval", "Monthly"}});
    }

    // Mary as the small congregation has her, with her registry row and pledge, after an earlier case deleted her.
    void bringMaryBack()
    {
        if (count("Individuals", "\"Indiv ID Num\" = 2") == 0)
            insert("Individuals", {{"Indiv ID Num", 2}, {"Family ID Num", 1}, {"Family Rank Order", 2},
                                   {"Last Name", "Anderson"}, {"First Name", "Mary"}, {"Goes By", "Mary"},
                                   {"Family Status", "Wife"}});
        if (count("ChildRegistry", "\"Indiv ID Num\" = 2") == 0)
            insert("ChildRegistry", {{"Indiv ID Num", 2}, {"School Name", "Lincoln"}});
        if (count("ContribPledges", "\"Indiv ID Num\" = 2") == 0)
            insertMarysPledge();
        family().refresh();
        person().refresh();
    }

    void deleteMaryElsewhere() { set.execAtOtherDesk("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = 2"); }

    // `key` typed in the window once her delete took her row of `table` too, as the program's delete does.
    std::function<void(QDialog&)> afterHerRowWent(const char* table, std::function<void(QDialog&)> key)
    {
        return [this, table, key = std::move(key)](QDialog& window) {
            if (!window.isEnabled())
                return; // closing: nothing takes the keys
            set.execAtOtherDesk(
                QStringLiteral("DELETE FROM \"%1\" WHERE \"Indiv ID Num\" = 2").arg(QLatin1String(table)));
            key(window);
        };
    }
};

TEST_P(HeldPersonWindowsTest, AnAddForAPersonDeletedElsewhereIsRefusedOnceAndNothingLandsOnAHousemate)
{
    const PersonWindow windows[] = {
        {"offices", "Offices", "Pick Offices for Mary Anderson", [] { return pickWindow(PickListId::Offices); }, addPick},
        {"talents", "Talents", "Pick Talents for Mary Anderson", [] { return pickWindow(PickListId::Talents); }, addPick},
        {"activities", "Activities", "Pick Activities for Mary Anderson", [] { return pickWindow(PickListId::Activities); },
         addPick},
        {"user 1", "User1", "Pick Ministries for Mary Anderson", [] { return pickWindow(PickListId::User1); }, addPick},
        {"user 2", "User2", "Pick Helpers for Mary Anderson", [] { return pickWindow(PickListId::User2); }, addPick},
        {"attendance", "Attendance", "Attendance for Mary Anderson",
         [] {
             auto window = std::make_unique<TIndAttendanceForm>();
             window->FormShow();
             return std::unique_ptr<QDialog>(std::move(window));
         },
         [](QDialog& window) { addGridRow(window, "Event Date", "Event", "Church"); }},
        {"visitation", "Visits", "Visitation records for Mary Anderson",
         [] {
             auto window = std::make_unique<TVisitationForm>();
             window->FormShow();
             return std::unique_ptr<QDialog>(std::move(window));
         },
         [](QDialog& window) { addGridRow(window, "Visit Date", "Visitor", "Pastor"); }},
        {"a talent removed", "Talents", "Pick Talents for Mary Anderson", [] { return pickWindow(PickListId::Talents); },
         removePick},
        {"child registry", "ChildRegistry", "Child Registry for Mary Anderson",
         registryWindow,
         [](QDialog& window) {
             auto& registry = static_cast<TChildRegistryForm&>(window);
             if (!registry.isEnabled())
                 return; // closing: nothing takes the keys
             qel::test::typeInto(registry.TeacherEdit, "Mrs. Lee");
             registry.DBNavigator1->BtnClick(RecordNavigator::nbPost);
         }},
        // Her delete at the other desk took her registry row too, while a change of it was typed here.
        {"child registry, its row gone with her", "Individuals", "Child Registry for Mary Anderson",
         [] {
             auto window = registryWindow();
             qel::test::typeInto(static_cast<TChildRegistryForm&>(*window).TeacherEdit, "Mrs. Lee");
             return window;
         },
         [this](QDialog& window) {
             auto& registry = static_cast<TChildRegistryForm&>(window);
             if (!registry.isEnabled())
                 return; // closing: nothing takes the keys
             set.execAtOtherDesk("DELETE FROM \"ChildRegistry\" WHERE \"Indiv ID Num\" = 2");
             registry.DBNavigator1->BtnClick(RecordNavigator::nbPost);
         }},
        // Her delete took her registry row before a key was typed: the key's own refusal names her.
        {"child registry, a key after her row went with her", "Individuals", "Child Registry for Mary Anderson",
         registryWindow, afterHerRowWent("ChildRegistry", [](QDialog& window) {
             qel::test::typeInto(static_cast<TChildRegistryForm&>(window).TeacherEdit, "x");
         })},
        {"pledges", "ContribPledges", "Pledge Definition - Anderson, Mary", pledgesWindow,
         [](QDialog& window) {
             auto& pledges = static_cast<TPledgesDefinitionForm&>(window);
             if (!pledges.isEnabled())
                 return; // closing: nothing takes the keys
             qel::test::typeInto(pledges.PledgeAccountCombo, "Building Fund");
             pledges.PledgesNavigator->BtnClick(RecordNavigator::nbPost);
         }},
        // The same in her pledge's account box, and in its interval box picked from the list.
        {"pledges, a key after her pledge went with her", "Individuals", "Pledge Definition - Anderson, Mary",
         pledgesWindow, afterHerRowWent("ContribPledges", [](QDialog& window) {
             qel::test::typeInto(static_cast<TPledgesDefinitionForm&>(window).PledgeAccountCombo, "Building Fund");
         })},
        {"pledges, an interval picked after her pledge went with her", "Individuals",
         "Pledge Definition - Anderson, Mary", pledgesWindow, afterHerRowWent("ContribPledges", [](QDialog& window) {
             QComboBox& interval = *static_cast<TPledgesDefinitionForm&>(window).PledgeIntervalCombo;
             const int quarterly = interval.findText("Quarterly");
             interval.setCurrentIndex(quarterly);
             emit interval.activated(quarterly);
         })},
        {"work information", "Individuals", "Work info for Mary Anderson",
         [] { return std::unique_ptr<QDialog>(std::make_unique<TWorkInfoForm>()); },
         [](QDialog& window) {
             auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("OccMemo"));
             QTest::keyClicks(memo, "Teacher");
         }},
    };
    for (const PersonWindow& w : windows) {
        SCOPED_TRACE(w.name);
        prompts.clear();
        bringMaryBack();
        goToPerson(1, 2);
        const QString table = QString::fromLatin1(w.table);
        const int rowsBefore = count(table);
        const QString typedWork = QStringLiteral("\"Occupation Info\" IS NOT NULL AND \"Occupation Info\" <> ''");
        const int workBefore = count("Individuals", typedWork);
        const QString typedPledge =
            QStringLiteral("\"Pledge Account\" = 'Building Fund' OR \"Pledge Interval\" = 'Quarterly'");
        const int pledgedBefore = count("ContribPledges", typedPledge);

        std::unique_ptr<QDialog> window = w.open();
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(w.titled));
        deleteMaryElsewhere();
        w.add(*window);
        qel::test::settleEvents();
        w.add(*window);
        qel::test::settleEvents();

        QStringList said;
        for (const auto& shown : prompts.shown())
            said << shown.text;
        ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(said.join(QStringLiteral(" | ")));
        EXPECT_EQ(prompts.lastText(), MaryGone);
        EXPECT_EQ(prompts.shown().front().caption, QString::fromLatin1(w.titled));
        EXPECT_TRUE(window->isHidden()) << "the window ends its entry";
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(w.titled));
        EXPECT_EQ(count(table), rowsBefore - (table == QLatin1String("Individuals") ? 1 : 0)) << "stored on no one";
        EXPECT_EQ(count("Individuals", typedWork), workBefore);
        window.reset();
        EXPECT_EQ(count("ContribPledges", typedPledge), pledgedBefore);
        EXPECT_EQ(count(table), rowsBefore - (table == QLatin1String("Individuals") ? 1 : 0)) << "nor as it closed";
        // The shared rows follow the shared people table again once the window is gone.
        if (table == QLatin1String("Attendance"))
            EXPECT_EQ(dm->tbAttendance->masterLink()->master, dm->tbIndivInfo);
    }
}

// The records window under the pop-up: once the pick window found Mary gone, the tabs show her
// household as stored, the person shown is the one its tab names, and no list row is hers.
TEST_P(HeldPersonWindowsTest, TheRecordsWindowShowsTheHouseholdAsStoredAfterThePopupFoundThePersonGone)
{
    RecordsWindowLinks links;
    links.PickFromList = [this](PickListId list, qint32 indivId) {
        EXPECT_EQ(indivId, 2);
        TPickFromMenuForm window;
        ASSERT_TRUE(window.Prepare(list));
        deleteMaryElsewhere();
        addPick(window);
        qel::test::settleEvents();
        EXPECT_EQ(window.Person()->Name(), "Mary Anderson");
        EXPECT_TRUE(window.Person()->Gone());
    };
    TEnterModifyNamesForm records(nullptr, links);
    records.ActivateTables();
    records.FormActivate();
    records.NamePages->setCurrentIndex(1);
    ASSERT_EQ(person().value("Goes By").toString(), "Mary");

    records.FieldsTableDblClick();
    qel::test::settleEvents();

    EXPECT_EQ(qel::test::tabCaptions(*records.NamePages), QStringList({"Bob", "Tom"}));
    EXPECT_EQ(records.NamePages->tabText(records.NamePages->currentIndex()), person().value("Goes By").toString());
    EXPECT_EQ(records.FirstNameEdit->text(), person().value("First Name").toString());
    EXPECT_EQ(count("Offices", "\"Office\" = 'Deacon'"), 0);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1) << qPrintable(prompts.lastText());
}

// The same under the child registry of Tom, a minor: his change refused there names him once, and
// the tabs show his household as stored.
TEST_P(HeldPersonWindowsTest, TheRecordsWindowShowsTheHouseholdAsStoredAfterTheChildRegistryFoundTheChildGone)
{
    RecordsWindowLinks links;
    links.ChildRegistry = [this](const QString& caption) {
        TChildRegistryForm window(Program().DM->QELDatabase(), 3);
        window.setWindowTitle(caption);
        window.FormActivate();
        qel::test::typeInto(window.TeacherEdit, "Mrs. Lee");
        set.execAtOtherDesk("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = 3");
        window.DBNavigator1->BtnClick(RecordNavigator::nbPost);
        qel::test::settleEvents();
        EXPECT_TRUE(window.isHidden());
    };
    TEnterModifyNamesForm records(nullptr, links);
    records.ActivateTables();
    records.FormActivate();
    records.NamePages->setCurrentIndex(2);
    ASSERT_EQ(person().value("Goes By").toString(), "Tom");

    records.WorkInfoButtonClick();
    qel::test::settleEvents();

    EXPECT_EQ(qel::test::tabCaptions(*records.NamePages), QStringList({"Bob", "Mary"}));
    EXPECT_EQ(records.NamePages->tabText(records.NamePages->currentIndex()), person().value("Goes By").toString());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.lastText(), "Tom Anderson is no longer on file: deleted at another workstation");
    EXPECT_EQ(count("ChildRegistry", "\"Teacher\" = 'Mrs. Lee'"), 0);
}

// A key typed on a person another desk deleted is refused by name, under the window's caption, and
// the tabs then show the household as stored: no key lands on the housemate shown in her place.
TEST_P(HeldPersonWindowsTest, AKeyOnAPersonDeletedElsewhereNamesThemAndTheTabsShowTheHouseholdAsStored)
{
    TEnterModifyNamesForm records;
    records.ActivateTables();
    records.FormActivate();
    records.NamePages->setCurrentIndex(1);
    ASSERT_EQ(records.FirstNameEdit->text(), "Mary");
    deleteMaryElsewhere();

    records.FirstNameEdit->end(false);
    QTest::keyClicks(records.FirstNameEdit, "x");
    qel::test::settleEvents();

    ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.lastText(), MaryGone);
    EXPECT_EQ(prompts.shown().front().caption, TEnterModifyNamesForm::WindowCaption);
    EXPECT_EQ(qel::test::tabCaptions(*records.NamePages), QStringList({"Bob", "Tom"}));
    EXPECT_EQ(records.NamePages->tabText(records.NamePages->currentIndex()), "Tom");
    EXPECT_EQ(records.FirstNameEdit->text(), "Thomas");
    EXPECT_FALSE(person().isEditing());

    // A save of the household's navigator names its failure under the window's caption too.
    prompts.clear();
    set.execAtOtherDesk("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = 3");
    records.DBNavigator1->BtnClick(RecordNavigator::nbRefresh);
    qel::test::settleEvents();
    EXPECT_EQ(records.NamePages->count(), 1);
    EXPECT_EQ(count("Individuals", "\"First Name\" LIKE '%x'"), 0);
}

// The tab of a member another desk deleted since the tabs were built: choosing it names them as gone,
// and the tabs then show the household as stored; no tab stands over a housemate's record.
TEST_P(HeldPersonWindowsTest, TheTabOfAMemberDeletedElsewhereNamesThemAndTheTabsShowTheHouseholdAsStored)
{
    TEnterModifyNamesForm records;
    records.ActivateTables();
    records.FormActivate();
    ASSERT_EQ(qel::test::tabCaptions(*records.NamePages), QStringList({"Bob", "Mary", "Tom"}));
    deleteMaryElsewhere();

    records.NamePages->setCurrentIndex(1);
    qel::test::settleEvents();

    ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.lastText(), MaryGone);
    EXPECT_EQ(qel::test::tabCaptions(*records.NamePages), QStringList({"Bob", "Tom"}));
    EXPECT_EQ(records.NamePages->tabText(records.NamePages->currentIndex()), person().value("Goes By").toString());
    EXPECT_EQ(records.FirstNameEdit->text(), person().value("First Name").toString());
}

QEL_ON_EVERY_BACKEND(HeldPersonWindowsTest);

} // namespace
