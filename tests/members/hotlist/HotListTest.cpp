/*
 * Tests the hot list module: free functions that turn an address into one map search link and
 * propose or map a person's phones into the four hot list phone slots, then the hot list window,
 * which is run against a seeded congregation on each backend. The window tests share the fixture's
 * data module, connection and scripted prompts. They cover filtering, typing an entry, the save
 * question on Escape and taking a name from a person. They also check that the records window's
 * shared tables, its buttons and its links come back as they were.
 */
#include "members/hotlist/MapAddress.h"
#include "members/hotlist/MapPhones.h"
#include "members/hotlist/THotListForm.h"
#include "members/hotlist/TMapPhonesForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "widgets/DatasetGrid.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalShow.h"

#include "support/ActiveWindow.h"
#include "support/DataSetFixture.h"
#include "support/SaveQuestionCases.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/Typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace {

using qel::db::Table;
using qel::test::ScriptedPrompts;

// Each address must give the expected search text and a valid https link with exactly one query
// item and no fragment, so characters such as &, #, ? and % in a street or city stay inside the
// query value instead of splitting it.
TEST(MapAddress, TheAddressIsOneEncodedQueryValue)
{
    struct Case {
        MapAddress address;
        QString searched;
    };
    // The second case shows that a non-empty second address line replaces the first, and an empty
    // zip leaves no trailing space after the state.
    const std::vector<Case> cases = {
        {{"12 Elm St", "", "Fall River", "MA", "02720"}, "12 Elm St, Fall River, MA 02720"},
        {{"12 Elm St", "Apt 4", "Salem", "OR", ""}, "Apt 4, Salem, OR"},
        {{"5 A&B Lane #3", "", "Why?town", "TX", "75001"}, "5 A&B Lane #3, Why?town, TX 75001"},
        {{"1 Main St&query=x#frag", "", "Town", "", ""}, "1 Main St&query=x#frag, Town"},
        {{"100% Way", "", "", "", ""}, "100% Way"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapSearchText(c.address), c.searched);
        const QUrl url = MapSearchUrl(c.address);
        ASSERT_TRUE(url.isValid()) << qPrintable(c.searched);
        EXPECT_EQ(url.scheme(), "https");
        EXPECT_EQ(url.host(), "www.openstreetmap.org");
        EXPECT_EQ(url.path(), "/search");
        EXPECT_FALSE(url.hasFragment()) << qPrintable(url.toString());
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItems().size(), 1) << qPrintable(url.toString());
        EXPECT_EQ(query.queryItemValue("query", QUrl::FullyDecoded), c.searched);
    }
}

// Only the four hot list slots can be proposed, numbered in the order the phones are listed. The
// pager takes slot 4 when the three earlier phones are present. The fax or other phone gets no
// slot when 4 would be next, as in the first and fifth cases.
TEST(MapPhones, ProposalTakesTheNextFreeSlot)
{
    struct Case {
        PersonPhones phones;
        PhoneSlots expected;
    };
    const std::vector<Case> cases = {
        // home, work, cell and fax: the fax finds slot 4 next and gets no proposal.
        {{"h", "w", "c", "", "f", ""}, {1, 2, 3, 0, 0, 0}},
        // home, work and pager.
        {{"h", "w", "", "p", "", ""}, {1, 2, 0, 3, 0, 0}},
        // all six: the first four fill the slots.
        {{"h", "w", "c", "p", "f", "o"}, {1, 2, 3, 4, 0, 0}},
        // fax and other phone alone take slots 1 and 2.
        {{"", "", "", "", "f", "o"}, {0, 0, 0, 0, 1, 2}},
        // three before: the other phone still takes slot... none, the next is 4.
        {{"h", "", "c", "p", "", "o"}, {1, 0, 2, 3, 0, 0}},
        {{"", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposePhoneSlots(c.phones), c.expected) << qPrintable(QStringList(c.phones.begin(), c.phones.end()).join('|'));
}

// Home and work are both sent to slot 1, so the work number, which is later, is the one kept there
// with type "Work". The other phone in slot 2 carries an empty type, and slots 3 and 4 stay unset.
TEST(MapPhones, LaterPhonesWinTheirSlotAndTheOtherPhoneHasNoType)
{
    const PersonPhones phones{"555-1", "555-2", "", "", "555-5", "555-6"};
    const auto slotValues = MappedSlots(phones, {1, 1, 0, 0, 0, 2});
    ASSERT_TRUE(slotValues[0]);
    EXPECT_EQ(slotValues[0]->number, "555-2");
    EXPECT_EQ(slotValues[0]->type, "Work");
    ASSERT_TRUE(slotValues[1]);
    EXPECT_EQ(slotValues[1]->number, "555-6");
    EXPECT_EQ(slotValues[1]->type, "");
    EXPECT_FALSE(slotValues[2]);
    EXPECT_FALSE(slotValues[3]);
}

// The small congregation with the data module; the hot list holds two entries.
class HotListTest : public qel::test::BackendTest {
protected:
    // The hot list rows and Robert Anderson's phones are written before the data module is built,
    // so its tables see them from the start. His phones are set to home, work and pager, which
    // gives the known proposal {1, 2, 0, 3, 0, 0} used below.
    void SetUp() override
    {
        // Skips the test when the backend for this parameter is not available.
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        ASSERT_TRUE(set.seedSmallCongregation()) << qPrintable(set.error());
        set.open(db);
        db.exec("INSERT INTO \"HotList\" (\"Category\", \"Name\", \"Phone1\", \"Phone1Type\") VALUES (?, ?, ?, ?)",
                {"Schools", "Lincoln Elementary", "555-2000", "Main"});
        db.exec("INSERT INTO \"HotList\" (\"Category\", \"Name\", \"Phone4\", \"Phone4Type\") VALUES (?, ?, ?, ?)",
                {"Emergency", "Fire Department", "911", "Main"});
        // Robert Anderson (person 1): home phone of his household, work phone and pager.
        db.exec("UPDATE \"Individuals\" SET \"Work Phone\" = ?, \"Pager\" = ?, \"Cell\" = NULL, \"Fax\" = NULL, "
                "\"Other Phone\" = NULL WHERE \"Indiv ID Num\" = 1",
                {"555-0101", "555-0102"});
        // Record rules are installed on this data module before any window uses its tables.
        dm = std::make_unique<TDM>(db);
        InstallRecordRules(*dm);
        // The program folder is a fresh temporary folder for each test, and the group is
        // Administrators, so the group's rights do not block the windows.
        Program().SystemDir = programFolder.path();
        Program().UserGroup = QStringLiteral("Administrators");
    }

    // The data module is destroyed first, while the connection its tables were opened on is still
    // open.
    void TearDown() override
    {
        dm.reset();
        db.close();
    }

    // The field name is spliced into the SQL text and the name is bound as a parameter. A name
    // with no row gives an empty QVariant, which reads as an empty string.
    QVariant hotListValue(const QString& field, const QString& name)
    {
        return db.scalar(QStringLiteral("SELECT \"%1\" FROM \"HotList\" WHERE \"Name\" = ?").arg(field), {name});
    }

    int hotListRows(const QString& category)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"HotList\" WHERE \"Category\" = ?"), {category}).toInt();
    }

    ScriptedPrompts prompts;
    // Seeds and opens the database for the backend given by the test parameter.
    qel::test::DataSetFixture set{GetParam()};
    qel::test::TempFolder programFolder;
    qel::db::Connection db;
    std::unique_ptr<TDM> dm;
};

// Opening the form sorts by category order and shows both rows. Choosing a category filters to it,
// and index 0 of the filter combo clears the filter again.
TEST_P(HotListTest, CategoryFilterShowsOneCategoryAndNoneShowsAll)
{
    THotListForm form(*dm->tbHotList, db);
    Table& hotList = *dm->tbHotList;
    EXPECT_EQ(hotList.indexName().toLower(), "category order");
    EXPECT_EQ(hotList.recordCount(), 2);
    EXPECT_EQ(form.HotListGrid->model()->headerData(0, Qt::Horizontal).toString(), "Category / Subcategory");

    form.CategoryFilterEdit->setCurrentText("Schools");
    EXPECT_EQ(hotList.recordCount(), 1);
    EXPECT_EQ(hotList.value("Name").toString(), "Lincoln Elementary");
    form.CategoryFilterEdit->setCurrentIndex(0);
    EXPECT_EQ(hotList.recordCount(), 2);

    EXPECT_TRUE(form.AddButton->isEnabled());
    // With no quick name entry routine set, RefreshAdd disables the Add button.
    form.QuickNameEntry = nullptr;
    form.RefreshAdd();
    EXPECT_FALSE(form.AddButton->isEnabled());

    form.CategoryFilterEdit->setCurrentText("Schools");
    // Under a category filter, column 1 starts at 37 characters. Setting it to 20 before reject
    // shows that the width is stored when the window closes, because the next window reads it
    // back.
    EXPECT_EQ(form.HotListGrid->columnWidthChars(1), 37);
    form.HotListGrid->setColumnWidthChars(1, 20);
    form.reject();
    // Closing the window also closes the hot list table and drops its filter, so the window opened
    // next starts unfiltered.
    EXPECT_FALSE(hotList.isOpen());
    EXPECT_FALSE(hotList.isFiltered());

    // Opened again: every entry, and the column widths as they were left.
    THotListForm again(*dm->tbHotList, db);
    EXPECT_EQ(hotList.recordCount(), 2);
    EXPECT_EQ(again.HotListGrid->columnWidthChars(1), 20);
    EXPECT_EQ(again.HotListGrid->columnWidthChars(2), 53);
    again.reject();
}

TEST_P(HotListTest, AnEntryIsTypedFromThePlusButtonThroughItsFirstPhone)
{
    // After the name, Tab and the phone: it lands in the phone box, and the space in it presses
    // no button that would open the lookup.
    THotListForm form(*dm->tbHotList, db);
    // Counts any opening of the person lookup. The stub returns no person, so nothing would be
    // written even if the lookup were opened.
    int lookups = 0;
    form.FindIndividual = [&] {
        ++lookups;
        return std::optional<IndividualLookupResult>();
    };
    // Keys are sent to whatever widget has focus, so the window must be shown and active first.
    ASSERT_TRUE(qel::test::showActive(form));
    // The navigator's + and the entry typed from the category on, each key where the focus is.
    QTest::mouseClick(form.wwDBNavigator1->button(RecordNavigator::nbInsert), Qt::LeftButton);
    // Tab after the category and the subcategory moves focus on. The name is the last field, and
    // Tab is only pressed after it below, which brings focus to the first phone box.
    for (const QString typed : {"Plumber", "Emergency", "Pat O'Brien"}) {
        for (const QChar c : typed)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        if (typed != "Pat O'Brien")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(form.CategoryEdit->currentText(), "Plumber");
    EXPECT_EQ(form.SubcategoryEdit->text(), "Emergency");
    // The space in "555-1234 x22" is the key that must not reach a button, so the lookup count has
    // to stay at zero.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "555-1234 x22");
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(form.PhoneEdits[0]->text(), "555-1234 x22");
    // The navigator's post writes the entry, and the database then holds the typed phone.
    form.wwDBNavigator1->BtnClick(RecordNavigator::nbPost);
    EXPECT_EQ(hotListValue("Phone1", "Pat O'Brien").toString(), "555-1234 x22");
    form.reject();
}

// One Escape closes the window; an entry typed and not saved is kept only when the user says so,
// and Cancel leaves the window open with the entry as typed.
TEST_P(HotListTest, EscapeAsksWhetherToSaveAnEntryTypedAndNotSaved)
{
    // One window serves consecutive cases while it stays open. Cancel keeps it open, with the
    // entry still being edited, so the next case reuses it without inserting again.
    std::unique_ptr<THotListForm> form;
    for (const auto& c : qel::test::SaveQuestionCases) {
        SCOPED_TRACE(int(c.answer));
        if (!form)
            form = std::make_unique<THotListForm>(*dm->tbHotList, db);
        ASSERT_TRUE(qel::test::showActive(*form));
        if (!dm->tbHotList->isEditing()) {
            QTest::mouseClick(form->wwDBNavigator1->button(RecordNavigator::nbInsert), Qt::LeftButton);
            qel::test::typeKeys(*form, QStringLiteral("Plumber"));
        }
        // The scripted answer for this case is given to the save question that Escape raises.
        prompts.thenAnswer(c.answer, QStringLiteral("Save this hot list entry?"));
        qel::test::pressKey(*form, Qt::Key_Escape);
        // SaveQuestionCases supplies, for each answer, whether the window should still be open and
        // how many Plumber rows should be saved.
        EXPECT_EQ(form->isVisible(), c.stillOpen);
        EXPECT_EQ(hotListRows("Plumber"), c.saved);
        if (!c.stillOpen)
            form.reset();
    }
}

TEST_P(HotListTest, NameFromAPersonProposesAndWritesThePhones)
{
    THotListForm form(*dm->tbHotList, db);
    Table& hotList = *dm->tbHotList;
    // The current row is Fire Department, so the person's name and phones overwrite that entry.
    ASSERT_TRUE(hotList.locate({"Name"}, {"Fire Department"}));
    QString caption;
    PhoneSlots shownSlots{};
    {
        // The user accepts the proposal.
        qel::ui::ModalShowOverride accept([&](QDialog& dialog) {
            auto& mapPhones = dynamic_cast<TMapPhonesForm&>(dialog);
            caption = mapPhones.windowTitle();
            shownSlots = mapPhones.ChosenSlots();
            return int(QDialog::Accepted);
        });
        // The person and household IDs and the rank are passed as one triple. The failure message
        // further down prints them as NameID, FamID and Rank, so {1, 1, 1} is person 1 of
        // household 1.
        ASSERT_TRUE(form.TakeNameFromPerson({1, 1, 1}));
    }
    // The name is written as last name, comma, goes-by name.
    const QString name = "Anderson, Bob";
    EXPECT_EQ(caption, "Map Phones for " + name);
    EXPECT_EQ(shownSlots, (PhoneSlots{1, 2, 0, 3, 0, 0}));
    // The home phone comes from the household record, not from the person.
    const QString home = db.scalar("SELECT \"Home Phone\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 1").toString();
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(hotListValue("Phone1", name).toString(), home);
    EXPECT_EQ(hotListValue("Phone1Type", name).toString(), "Home");
    EXPECT_EQ(hotListValue("Phone2", name).toString(), "555-0101");
    EXPECT_EQ(hotListValue("Phone2Type", name).toString(), "Work");
    EXPECT_EQ(hotListValue("Phone3", name).toString(), "555-0102");
    EXPECT_EQ(hotListValue("Phone3Type", name).toString(), "Pager");
    // Phone 4 is left as it was.
    EXPECT_EQ(hotListValue("Phone4", name).toString(), "911");
    EXPECT_EQ(hotListValue("Phone4Type", name).toString(), "Main");
    // The category of the overwritten entry is kept.
    EXPECT_EQ(hotListValue("Category", name).toString(), "Emergency");

    // A person whose household is gone: the message, and nothing written.
    EXPECT_FALSE(form.TakeNameFromPerson({2, 99, 2}));
    EXPECT_EQ(prompts.lastText(), "Locate failed.\rFamID  = 99\rNameID = 2\rRank   = 2");
}

// Whatever quick entry does to the shared family and people tables, they are given back as they were.
TEST_P(HotListTest, AddingANameGivesTheSharedTablesBack)
{
    // Positions the shared tables the way the records window would leave them: family 2 found by
    // ID, then the index switched back to name order with the position kept. The people table
    // stays linked to its master.
    Table& families = *dm->tbFamilyInfo;
    Table& people = *dm->tbIndivInfo;
    families.open();
    people.open();
    families.setIndexName("Family ID Num Order");
    ASSERT_TRUE(families.findKey({2}));
    families.setIndexName("Family Name Order");
    ASSERT_TRUE(people.masterLink());
    const QVariant shownPerson = people.value("Indiv ID Num");

    THotListForm form(*dm->tbHotList, db);
    bool asked = false;
    form.QuickNameEntry = [&](bool newFamily) {
        asked = newFamily;
        people.removeMasterLink();
        people.setIndexName("Last Name and Goes By Order");
        people.first();
        families.setIndexName("Family ID Num Order");
        families.last();
    };
    // RefreshAdd is called before AddItemClick, as in the category filter test, so the Add path
    // sees the quick name entry routine set above.
    form.RefreshAdd();
    form.AddItemClick(true);
    EXPECT_TRUE(asked);
    EXPECT_EQ(families.indexName().toLower(), "family name order");
    EXPECT_EQ(families.value("Family ID Num").toInt(), 2);
    EXPECT_TRUE(people.masterLink());
    EXPECT_EQ(people.value("Indiv ID Num"), shownPerson);
    form.reject();
}

// The records window stands on the Bakers (family 2); the hot list takes a name from a person of
// another household.
TEST_P(HotListTest, RecordsWindowIsUnchangedAfterTheHotList)
{
    // Fresh preferences and the main window as the active module give the records window a known
    // starting state.
    Program().GlobalPreferences = TPreferences();
    Program().ActiveModule = amMainWindow;
    dm->tbFamilyInfo->open();
    dm->tbIndivInfo->open();
    RecordsWindowLinks links;
    // The link stands in for the hot list button. It takes a name from person 6 of household 3 for
    // the first entry, with the phone dialog accepted, and then closes.
    links.HotList = [this] {
        THotListForm hotList(*dm->tbHotList, db);
        hotList.FindIndividual = [] { return std::optional<IndividualLookupResult>({{6, 3, 1}}); };
        qel::ui::ModalShowOverride accept([](QDialog&) { return int(QDialog::Accepted); });
        dm->tbHotList->first();
        hotList.NameFromPerson();
        hotList.accept();
    };
    TEnterModifyNamesForm records(nullptr, links);
    records.ActivateTables();
    records.FormActivate();
    // One step forward from the first family lands on the Bakers, family 2, in name order. The
    // name, the member IDs and the person shown on page 1 are then captured for comparison.
    records.FamilyNavBar->button(RecordNavigator::nbNext)->click();
    const QString familyName = dm->tbFamilyInfo->value("Family Name").toString();
    const QList<qint32> members = records.MemberIDs();
    records.NamePages->setCurrentIndex(1);
    const QVariant shownPerson = dm->tbIndivInfo->value("Indiv ID Num");

    ASSERT_TRUE(records.HotListButton->isEnabled());
    records.HotListButton->click();

    EXPECT_EQ(familyName, "Baker");
    // The name was taken from a Carter, yet no hot list row carries a family ID.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM \"HotList\" WHERE \"Name\" LIKE 'Carter, %'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM \"HotList\" WHERE \"Family ID Num\" IS NOT NULL").toInt(), 0);
    EXPECT_EQ(dm->tbFamilyInfo->indexName().toLower(), "family name order");
    EXPECT_EQ(dm->tbFamilyInfo->value("Family Name").toString(), familyName);
    EXPECT_EQ(records.MemberIDs(), members);
    EXPECT_EQ(dm->tbIndivInfo->value("Indiv ID Num"), shownPerson);
    // The navigator still walks in name order.
    records.FamilyNavBar->button(RecordNavigator::nbNext)->click();
    EXPECT_EQ(dm->tbFamilyInfo->value("Family Name").toString(), "Carter");
    EXPECT_TRUE(records.FormClose());
}

TEST_P(HotListTest, RecordsWindowButtonsOpenProfileRegistryAndMap)
{
    // Person 3 becomes a minor child, which sends the work info button to the child registry
    // below. Household 1 gets a second address line full of characters that must survive the map
    // link.
    db.exec("UPDATE \"Individuals\" SET \"Family Status\" = ? WHERE \"Indiv ID Num\" = 3", {"Minor Child"});
    db.exec("UPDATE \"FamilyRecords\" SET \"resAddress1\" = ?, \"resAddress2\" = ?, \"resCity\" = ? "
            "WHERE \"Family ID Num\" = 1",
            {"12 Elm St", "Apt #4 & Rear", "Fall River"});
    Program().GlobalPreferences = TPreferences();
    Program().ActiveModule = amMainWindow;
    dm->tbFamilyInfo->open();
    dm->tbIndivInfo->open();
    std::optional<std::pair<qint32, qint32>> profile;
    QString registryCaption;
    QUrl map;
    RecordsWindowLinks links;
    // Each link records what it was called with, so every button can be checked without opening
    // another window.
    links.PrintProfile = [&](qint32 indivId, qint32 familyId) { profile = {indivId, familyId}; };
    links.ChildRegistry = [&](const QString& caption) { registryCaption = caption; };
    int workInfo = 0;
    links.WorkInfo = [&] { ++workInfo; };
    links.ShowMap = [&](const QUrl& url) { map = url; };
    TEnterModifyNamesForm records(nullptr, links);
    records.ActivateTables();
    records.FormActivate();

    records.NamePages->setCurrentIndex(1);
    // On page 1 the profile is printed for person 2 of household 1, with the person ID first.
    records.sbProfile->click();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->first, 2);
    EXPECT_EQ(profile->second, 1);

    // A grown-up: the work information, not the child registry.
    records.WorkInfoButton->click();
    EXPECT_TRUE(registryCaption.isEmpty());
    EXPECT_EQ(workInfo, 1);
    records.NamePages->setCurrentIndex(2);
    records.WorkInfoButton->click();
    EXPECT_EQ(registryCaption, "Child Registry for Thomas Anderson");
    // Opening the child registry keeps page 2 showing and sets the active module to names entry.
    EXPECT_EQ(records.NamePages->currentIndex(), 2);
    EXPECT_EQ(Program().ActiveModule, amNamesEntry);

    records.GetMapButton->click();
    // The second address line replaces the first, so the first two comma-separated parts of the
    // decoded query are the line and the city.
    EXPECT_EQ(QUrlQuery(map).queryItemValue("query", QUrl::FullyDecoded).section(',', 0, 1),
              "Apt #4 & Rear, Fall River");
    EXPECT_TRUE(records.FormClose());
}


QEL_ON_EVERY_BACKEND(HotListTest);

} // namespace
