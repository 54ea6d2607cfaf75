/*
 * Tests the record rules installed on a data module (TDM) over a seeded small congregation.
 * Program().ActiveModule decides which rules act on each table. The tests cover defaults of new
 * rows, refusals on post, the address-change log, gift totals and cascades, the gift-entry hold's
 * clean-up, other cascades, calculated fields, rights messages, and the signals sent to windows
 * through RuleRequests(). ScriptedPrompts stands in for the questions a rule asks: it answers from
 * a script and counts each kind shown. The fixture is shared between engine-parameterized suites
 * and SQLite-only suites that take cases of their own.
 */
#include "core/rules/RecordRules.h"

#include "core/ModuleCode.h"
#include "core/data/TDM.h"
#include "core/ProgramState.h"
#include "core/rules/GiftTotals.h"
#include "core/rules/RuleMessages.h"
#include "core/settings/TPreferences.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"

#include "support/DataSetFixture.h"
#include "support/EngineStatements.h"
#include "support/ScriptedPrompts.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDate>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qel::core;
using qel::db::Table;
using qel::test::ScriptedPrompts;

namespace {

// A fresh small congregation with the data module and its rules: on each engine for the tests of
// RulesTest, on SQLite for those that take cases of their own.
template <class Base>
class RulesFixture : public Base {
protected:
    // The order matters: the set is seeded before it is opened, the data module is built on the
    // open connection, and the rules are installed on that module before any table opens.
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        ASSERT_TRUE(set.seedSmallCongregation()) << qPrintable(set.error());
        set.open(db);
        // Only family 1 gets a country, so its logged old address carries "USA" while family 2
        // logs an empty country.
        db.exec(R"(UPDATE "FamilyRecords" SET "resCountry" = ? WHERE "Family ID Num" = ?)", {"USA", 1});
        dm = std::make_unique<TDM>(db);
        // Kept so tests can read the rules' address copy later.
        rules = &InstallRecordRules(*dm);

        // Program() state lives beyond a single test, so every preference a new-row rule reads is
        // set here. The NewRowDefaultsTest cases expect exactly these values.
        Program().GlobalPreferences.setNewMembershipStatus("Pending Member");
        Program().GlobalPreferences.setNewSSDept("Adult");
        Program().GlobalPreferences.setNewMaritalStatus("Unknown/Undefined");
        Program().GlobalPreferences.setNewGender("Undefined");
        Program().GlobalPreferences.setNewUser4("Unknown/Undefined");
        Program().GlobalPreferences.setNewAffiliation("");
        Program().GlobalPreferences.setNewTrackAddressChanges(true);
        Program().GlobalPreferences.setNewMemberHousehold(true);
        Program().GlobalPreferences.setNewIncludeFamilyInDirectory(false);
        Program().GlobalPreferences.setNewFrontDeskOK(true);
        Program().GlobalPreferences.setNewIncludeInDirectory(false);
        Program().GlobalPreferences.setNewRegularAttender(true);
        // The records window is the default module; tests that need other rules switch it.
        Program().ActiveModule = amNamesEntry;
        Program().ShowContribAddress = false;
        // Reset so a case's expected count of added people starts from zero.
        Program().RecordsAddedCount = 0;

        // Both tables are opened so a family and one of its people are current. A new person takes
        // the current family's id, which is 1 in the defaults case.
        family().open();
        person().open();
    }

    void TearDown() override
    {
        // The data module was built on `db`, so it is released before the connection closes.
        dm.reset();
        db.close();
    }

    Table& family() { return *dm->tbFamilyInfo; }
    Table& person() { return *dm->tbIndivInfo; }

    // Moves the family table to a family by id through its id index. An ASSERT inside this helper
    // returns only from the helper, not from the calling test.
    void goToFamily(int id)
    {
        family().setIndexName("Family ID Num Order");
        ASSERT_TRUE(family().findKey({id}));
    }

    int count(const QString& table, const QString& where = "1 = 1", const QVariantList& values = {})
    {
        // The table name and condition are spliced into the SQL text, while `values` are bound to
        // its `?` marks. The defaults count every row.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where), values).toInt();
    }

    ScriptedPrompts prompts;
    // The engine comes from the fixture's own type.
    qel::test::DataSetFixture set{qel::test::engineOf(this)};
    qel::db::Connection db;
    std::unique_ptr<TDM> dm;
    RecordRules* rules = nullptr;
};
using RulesTest = RulesFixture<qel::test::BackendTest>;
using RulesCaseTest = RulesFixture<::testing::Test>;

// ---- defaults of new rows -------------------------------------------------------------------

struct NewRowCase {
    const char* name;
    TModuleCode code;
    // Chosen at run time because the data module exists only after SetUp.
    std::function<Table&(TDM&)> table;
    QMap<QString, QString> expected; // field -> value as text ("" for empty)
    // Expected Program().RecordsAddedCount after the row is appended and cancelled.
    int peopleAdded;
};

class NewRowDefaultsTest : public RulesCaseTest, public ::testing::WithParamInterface<NewRowCase> {};

TEST_P(NewRowDefaultsTest, NewRowsGetTheirModulesDefaults)
{
    const NewRowCase& c = GetParam();
    // Supplies the event a new cast row takes; the castMember case expects it.
    RuleRequests().CurrentCastEvent = [] { return QStringLiteral("Passion Play"); };
    // Opened here because the fixture opens only the family and person tables.
    for (Table* t : {dm->tbOrg, dm->tbCast, dm->tbConRecs, dm->tbConSplits, dm->tbConPledges})
        t->open();
    Program().ActiveModule = c.code;
    Program().PledgePaymentPerPeriod = qel::db::Currency::fromUnits(12);

    Table& table = c.table(*dm);
    table.append();
    for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
        // "today" in a case stands for today's date in the test data's text form.
        const QString expected = it.value() == "today" ? qel::test::todayText() : it.value();
        EXPECT_EQ(table.value(it.key()).toString(), expected) << qPrintable(it.key());
    }
    // Drops the new row, so nothing is stored.
    table.cancel();
    // People count as added even when the new row is given up.
    EXPECT_EQ(Program().RecordsAddedCount, c.peopleAdded);
}

// Family defaults come only in the records window and the interest file, each with its own set. In
// the main window a family gets no defaults. A person added in contributions gets no status and is
// not counted.
INSTANTIATE_TEST_SUITE_P(
    Codes, NewRowDefaultsTest,
    ::testing::Values(
        NewRowCase{"familyInRecordsWindow", amNamesEntry, [](TDM& d) -> Table& { return *d.tbFamilyInfo; },
                   {{"Address for Directory", "Residence"}, {"Address Format", "US/Canadian"},
                    {"Member Household", "true"}, {"Include Family in Directory", "false"},
                    {"Front Desk OK", "true"}, {"Track Address Changes", "true"},
                    {"Interest File Family", "false"}, {"Home Phone Confidential", "false"},
                    {"Last Update", "today"}},
                   0},
        NewRowCase{"familyInInterestFile", amInterestFile, [](TDM& d) -> Table& { return *d.tbFamilyInfo; },
                   {{"Interest File Family", "true"}, {"Member Household", "false"},
                    {"Track Address Changes", "false"}, {"Front Desk OK", "false"},
                    {"Address for Directory", "Residence"}, {"Last Update", "today"}},
                   0},
        NewRowCase{"familyElsewhereGetsNothing", amMainWindow, [](TDM& d) -> Table& { return *d.tbFamilyInfo; },
                   {{"Address for Directory", ""}, {"Last Update", ""}}, 0},
        NewRowCase{"personInRecordsWindow", amNamesEntry, [](TDM& d) -> Table& { return *d.tbIndivInfo; },
                   {{"Membership Status", "Pending Member"}, {"SS Dept", "Adult"}, {"Other Phone Label", "OtherPh"},
                    {"Include in Directory", "false"}, {"Regular Attender", "true"},
                    {"Interest File Name", "false"}, {"EMail OK", "false"}, {"Family ID Num", "1"},
                    {"Gender", "Undefined"}},
                   1},
        NewRowCase{"personInInterestFile", amInterestFile, [](TDM& d) -> Table& { return *d.tbIndivInfo; },
                   {{"Membership Status", "Interest File Name"}, {"SS Dept", ""}, {"Family Status", ""},
                    {"Interest File Name", "true"}, {"Include in Directory", "false"},
                    {"Regular Attender", "false"}, {"Other Phone Label", "OtherPh"}},
                   1},
        NewRowCase{"personElsewhereIsNotCounted", amContributions, [](TDM& d) -> Table& { return *d.tbIndivInfo; },
                   {{"Membership Status", ""}}, 0},
        NewRowCase{"organization", amMainWindow, [](TDM& d) -> Table& { return *d.tbOrg; },
                   {{"OrgEMailOK", "true"}, {"OrgGetsNewsletter", "true"}, {"OrgIncludeInDir", "true"},
                    {"OrgEntryDate", "today"}},
                   0},
        NewRowCase{"castMember", amMainWindow, [](TDM& d) -> Table& { return *d.tbCast; },
                   {{"Event", "Passion Play"}, {"Language", "E"}, {"Costume Fitted", "false"},
                    {"Costume Appointment Date", ""}},
                   0},
        NewRowCase{"split", amContributions, [](TDM& d) -> Table& { return *d.tbConSplits; },
                   {{"Indiv ID Num", "1"}, {"Con ID Num", "1"}}, 0},
        NewRowCase{"pledge", amPledges, [](TDM& d) -> Table& { return *d.tbConPledges; },
                   {{"Pledge Year", QString::number(QDate::currentDate().year())}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Appending a pledge clears the suggested payment per period. Posting fills the family id from the
// current person, who belongs to family 2 after the move.
TEST_P(RulesTest, ANewPledgeClearsTheSuggestedPaymentAndTakesThePersonsFamilyOnPost)
{
    Program().ActiveModule = amPledges;
    Program().ContribAccountsPickList = {QStringLiteral("Tithe")};
    goToFamily(2);
    dm->tbConPledges->open();
    Program().PledgePaymentPerPeriod = qel::db::Currency::fromUnits(12);
    dm->tbConPledges->append();
    EXPECT_TRUE(Program().PledgePaymentPerPeriod.isZero());
    dm->tbConPledges->setValue("Pledge Account", "Tithe");
    dm->tbConPledges->post();
    EXPECT_EQ(dm->tbConPledges->value("Family ID Num").toInt(), 2);
}

// ---- refusals -------------------------------------------------------------------------------

// The message a refused operation carries; the rule itself shows nothing (the window does).
template <class Operation>
QString refusalOf(const ScriptedPrompts& prompts, Operation operation)
{
    // The operation must end in a ValidationError. Its message is returned for the caller to
    // compare.
    try {
        operation();
    } catch (const qel::db::ValidationError& refused) {
        // Warnings, information and error boxes must all stay unshown; confirmations are not
        // counted here.
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning) + prompts.count(ScriptedPrompts::Kind::Information)
                      + prompts.count(ScriptedPrompts::Kind::Error),
                  0);
        return refused.userMessage();
    }
    // If nothing was refused, the failure is recorded and an empty text is returned, so the
    // caller's comparison fails as well.
    ADD_FAILURE() << "the operation went through";
    return {};
}

TEST_P(RulesTest, ANewPersonsGenderIsAnItemOfTheListOrNothing)
{
    Program().ActiveModule = amNamesEntry;
    // "Unknown/Undefined" is the one preference that gives an empty gender. Any other value,
    // "Unknown" included, is copied as is.
    for (const auto& [preference, shown] : {std::pair{"Female", "Female"}, std::pair{"Unknown", "Unknown"},
                                            std::pair{"Unknown/Undefined", ""}, std::pair{"", ""}}) {
        Program().GlobalPreferences.setNewGender(preference);
        person().append();
        EXPECT_EQ(person().value("Gender").toString(), shown) << preference;
        person().cancel();
    }
}

TEST_P(RulesTest, AFamilyWithABlankNameIsRefusedWithItsMessage)
{
    family().append();
    // Blanks alone count as a blank name.
    family().setValue("Family Name", "   ");
    EXPECT_EQ(refusalOf(prompts, [this] { family().post(); }),
              "You can't save a family record\rwith a blank Family Name!");
    // The refused row stays in insert with its values, and the three seeded families are still the
    // only ones stored.
    EXPECT_EQ(family().state(), qel::db::DatasetState::Insert);
    EXPECT_EQ(count("FamilyRecords"), 3);

    // Only the records window refuses it.
    family().cancel();
    // In the main window the same blank-named family posts, which makes four.
    Program().ActiveModule = amMainWindow;
    family().append();
    family().post();
    EXPECT_EQ(count("FamilyRecords"), 4);
}

struct SplitCase {
    const char* name;
    TModuleCode code;
    const char* account;
    // Amount in cents: zero, positive and negative are all tried.
    qint64 cents;
    // Whether the post is expected to throw the blank-account refusal.
    bool refused;
};

class SplitRefusalTest : public RulesCaseTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitRefusalTest, ABlankAccountIsRefusedOnlyWithAnAmount)
{
    const SplitCase& c = GetParam();
    dm->tbConRecs->open();
    dm->tbConSplits->open();
    Program().ActiveModule = c.code;
    Table& split = *dm->tbConSplits;
    split.append();
    split.setValue("Con ID Num", 1); // a split is stored only with its gift
    split.setValue("Account", QString::fromLatin1(c.account));
    split.fieldByName("Amount").setCurrency(qel::db::Currency::fromCents(c.cents));
    if (c.refused) {
        EXPECT_EQ(refusalOf(prompts, [&split] { split.post(); }), "You cannot save a blank account name!");
        EXPECT_EQ(split.state(), qel::db::DatasetState::Insert);
        // The three seeded splits are all that is stored.
        EXPECT_EQ(count("ContribSplits"), 3);
        split.cancel();
    } else {
        split.post();
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 0);
        EXPECT_EQ(count("ContribSplits"), 4);
    }
}

// A blank account is refused only when the amount is not zero, a negative refund included. The
// refusal applies in the main window too, but not while accounts are being scanned. A named
// account always posts.
INSTANTIATE_TEST_SUITE_P(
    Splits, SplitRefusalTest,
    ::testing::Values(SplitCase{"blankWithoutAmount", amContributions, "", 0, false},
                      SplitCase{"blankWithOneCent", amContributions, "", 1, true},
                      SplitCase{"blankWithRefund", amMainWindow, "", -500, true},
                      SplitCase{"namedAccount", amContributions, "Flowers", 1, false},
                      SplitCase{"accountScanLetsItPass", amScanAccounts, "", 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// In the offices window a blank office is refused with a hint to cancel. In the records window the
// same empty row posts without error.
TEST_P(RulesTest, ABlankOfficeIsRefusedInTheOfficesWindowOnly)
{
    dm->tbOffices->open();
    Program().ActiveModule = amOfficesNomCom;
    dm->tbOffices->append();
    EXPECT_EQ(refusalOf(prompts, [this] { dm->tbOffices->post(); }),
              "You cannot save a blank office. Either select an\roffice or click the X icon in the navigation bar.");
    dm->tbOffices->cancel();

    Program().ActiveModule = amNamesEntry;
    dm->tbOffices->append();
    EXPECT_NO_THROW(dm->tbOffices->post());
}

// ---- the address-change log -----------------------------------------------------------------

struct LoggedRow {
    // One expected row of the address-change log, holding the old address as it stood before the
    // change.
    int familyId;
    QString familyName, address1, city, zip, country, homePhone;
};

struct AddressCase {
    const char* name;
    int familyId; // 0: a new family
    // Each map holds the edits of one post, as field name to text, applied in that order.
    QList<QMap<QString, QString>> posts;
    // Expected log rows, in the order the unindexed log table reads them.
    QList<LoggedRow> logged;
};

class AddressChangeTest : public RulesCaseTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressChangeTest, TrackedChangesLogTheAddressReadWhenTheFamilyBecameCurrent)
{
    const AddressCase& c = GetParam();
    if (c.familyId)
        goToFamily(c.familyId);
    else
        family().append();
    for (const auto& edits : c.posts) {
        // A new family is still in insert after its append, and a posted one must be put back into
        // edit.
        if (!family().isEditing())
            family().edit();
        for (auto it = edits.cbegin(); it != edits.cend(); ++it)
            family().setValue(it.key(), it.value());
        family().post();
        // Every post stamps the family with today's date.
        EXPECT_EQ(family().value("Last Update").toString(), qel::test::todayText());
    }

    Table& log = *dm->tbAddChanges;
    log.open();
    // With the index cleared, rows are read in the order the expected list assumes.
    log.setIndexName("");
    ASSERT_EQ(log.recordCount(), c.logged.size());
    for (const LoggedRow& expected : c.logged) {
        EXPECT_EQ(log.value("Family ID Num").toInt(), expected.familyId);
        EXPECT_EQ(log.value("Family Name").toString(), expected.familyName);
        EXPECT_EQ(log.value("Address1").toString(), expected.address1);
        EXPECT_EQ(log.value("City").toString(), expected.city);
        EXPECT_EQ(log.value("Zip").toString(), expected.zip);
        EXPECT_EQ(log.value("Country").toString(), expected.country);
        EXPECT_EQ(log.value("Home Phone").toString(), expected.homePhone);
        EXPECT_EQ(log.value("Date Added").toString(), qel::test::todayText());
        log.next();
    }
}

// Family 1 as seeded, with the country SetUp gave it: the old address a tracked change of family 1
// logs.
const LoggedRow andersonBefore{1, "Anderson", "12 Oak St", "Springfield", "62701", "USA", "217-555-0101"};

// Country or name alone logs nothing. Zip, city case and home phone each log the old address. An
// untracked family logs nothing unless tracking is switched on in the same post, and then it logs
// with an empty country. Two posts without leaving the family both log the address read when it
// became current, not the one just posted.
INSTANTIATE_TEST_SUITE_P(
    Changes, AddressChangeTest,
    ::testing::Values(
        AddressCase{"countryAloneLogsNothing", 1, {{{"resCountry", "Canada"}}}, {}},
        AddressCase{"zipLogsTheOldAddressWithItsCountry", 1, {{{"resZip", "62704"}}}, {andersonBefore}},
        AddressCase{"caseCounts", 1, {{{"resCity", "SPRINGFIELD"}}}, {andersonBefore}},
        AddressCase{"homePhoneCounts", 1, {{{"Home Phone", "217-555-0199"}}}, {andersonBefore}},
        AddressCase{"nameAloneLogsNothing", 1, {{{"Family Name", "Anderson, Robert & Mary"}}}, {}},
        AddressCase{"untrackedFamily", 2, {{{"resZip", "62799"}}}, {}},
        AddressCase{"trackingSwitchedOnInThePost", 2, {{{"resZip", "62799"}, {"Track Address Changes", "1"}}},
                    {{2, "Baker", "48 Elm Ave", "Springfield", "62702", "", "217-555-0102"}}},
        AddressCase{"twoPostsWithoutLeavingLogTheSameOldAddress", 1,
                    {{{"resCity", "Chatham"}}, {{"Home Phone", "217-555-0199"}}},
                    {andersonBefore, andersonBefore}},
        // A household being added has no old address: neither its first post nor a later one
        // before it is left logs anything.
        AddressCase{"newFamilyWithAnAddress", 0, {{{"Family Name", "Dixon"}, {"resAddress1", "3 Ash Ct"}}}, {}},
        AddressCase{"newFamilyNamedFirstAndGivenItsAddressLater", 0,
                    {{{"Family Name", "Dixon"}}, {{"resAddress1", "3 Ash Ct"}, {"Home Phone", "217-555-0104"}}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving family 1 for family 3 and coming back reads a new copy holding the posted "Chatham". The
// next change therefore logs Chatham, after the first change's row that logged the seeded
// Springfield.
TEST_P(RulesTest, MovingToAnotherFamilyRenewsTheCopy)
{
    goToFamily(1);
    family().edit();
    family().setValue("resCity", "Chatham");
    family().post();
    goToFamily(3);
    goToFamily(1);
    EXPECT_EQ(rules->AddressCopy().City.str(), "Chatham");
    EXPECT_EQ(rules->AddressCopyFamilyID(), 1);
    family().edit();
    family().setValue("resCity", "Rochester");
    family().post();

    Table& log = *dm->tbAddChanges;
    log.open();
    ASSERT_EQ(log.recordCount(), 2);
    log.setIndexName("");
    log.last();
    EXPECT_EQ(log.value("City").toString(), "Chatham");
}

// The household's first post logs nothing. Leaving and coming back gives it a copy with "3 Ash
// Ct", so the next change logs exactly that old address.
TEST_P(RulesTest, AnAddedHouseholdLogsItsAddressChangeOnceItIsOnRecord)
{
    family().append();
    family().setValue("Family Name", "Dixon");
    family().setValue("resAddress1", "3 Ash Ct");
    family().post();
    const int dixon = family().value("Family ID Num").toInt();
    goToFamily(1);
    goToFamily(dixon);
    family().edit();
    family().setValue("resAddress1", "5 Ash Ct");
    family().post();

    Table& log = *dm->tbAddChanges;
    log.open();
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.value("Family ID Num").toInt(), dixon);
    EXPECT_EQ(log.value("Family Name").toString(), "Dixon");
    EXPECT_EQ(log.value("Address1").toString(), "3 Ash Ct");
}

TEST_P(RulesTest, DeletingALoggedChangeAsksUnlessTheTagIsSet)
{
    goToFamily(1);
    family().edit();
    family().setValue("resZip", "62704");
    family().post();
    family().edit();
    family().setValue("resZip", "62705");
    family().post();
    Table& log = *dm->tbAddChanges;
    log.open();
    ASSERT_EQ(log.recordCount(), 2);

    // The second argument is text the question must contain. Answering No throws DeclinedError and
    // keeps both rows.
    prompts.thenAnswer(qel::ui::Answer::No, "Are you sure you wish to delete Anderson\rfrom the Address Changes list?");
    EXPECT_THROW(log.deleteRecord(), qel::db::DeclinedError);
    EXPECT_EQ(log.recordCount(), 2);
    prompts.thenAnswer(qel::ui::Answer::Yes, "from the Address Changes list?");
    log.deleteRecord();
    EXPECT_EQ(log.recordCount(), 1);

    // With the table's tag set, the delete asks nothing.
    log.setProperty(TableTagProperty, 1);
    log.deleteRecord();
    EXPECT_EQ(log.recordCount(), 0);
    // Every scripted answer was used.
    EXPECT_FALSE(prompts.pending());
}

// ---- contributions ----------------------------------------------------------------------------

class ContributionRulesTest : public RulesTest {
protected:
    void SetUp() override
    {
        // The contribution module is switched on after the base set-up, so contribution rules act
        // on the gift and split tables opened next.
        QEL_SET_UP_BASE(RulesTest);
        Program().ActiveModule = amContributions;
        gift().open();   // the gifts of person 1: gift 1 with 100.00 + 25.00
        splits().open();
    }

    Table& gift() { return *dm->tbConRecs; }
    Table& splits() { return *dm->tbConSplits; }
    // Read straight from the database, not through the gift table, to show what was stored.
    qel::db::Currency storedTotal(int conId)
    {
        return qel::db::Currency::fromRaw(
            db.scalar(R"(SELECT "Total" FROM "ContribRecords" WHERE "Con ID Num" = ?)", {conId}).toLongLong());
    }
};

// Starting from 100.00 + 25.00 = 125.00: adding 5.05 gives 130.05, and changing the 100.00 split
// to 0.01 gives 0.01 + 25.00 + 5.05 = 30.06. Deleting the 0.01 split gives 30.05, and deleting
// every split leaves a zero total.
TEST_P(ContributionRulesTest, TheGiftTotalFollowsItsSplitsAfterEveryPostAndDelete)
{
    using qel::db::Currency;
    ASSERT_EQ(gift().value("Con ID Num").toInt(), 1);

    splits().append();
    splits().setValue("Account", "Flowers");
    splits().fieldByName("Amount").setCurrency(Currency::fromCents(505));
    splits().post();
    // The gift row shown in the table follows as well as the stored total.
    EXPECT_EQ(gift().fieldByName("Total").asCurrency(), Currency::fromCents(13005));
    EXPECT_EQ(storedTotal(1), Currency::fromCents(13005));

    splits().first();
    splits().edit();
    splits().fieldByName("Amount").setCurrency(Currency::fromCents(1));
    splits().post();
    EXPECT_EQ(storedTotal(1), Currency::fromCents(3006));

    splits().first();
    splits().deleteRecord();
    EXPECT_EQ(storedTotal(1), Currency::fromCents(3005));
    while (!splits().isEmpty())
        splits().deleteRecord();
    EXPECT_EQ(storedTotal(1), Currency());
    EXPECT_EQ(storedTotal(2), Currency::fromCents(5000)); // another gift is left alone
}

TEST_P(ContributionRulesTest, ClosingTheDataModuleDropsAPendingEditThatARuleWouldRefuse)
{
    using qel::db::Currency;
    splits().append();
    splits().fieldByName("Amount").setCurrency(Currency::fromCents(700)); // no account: refused on post
    // Closing must not throw even though posting this split would be refused. The split is
    // dropped, so nothing is stored and the total stays 125.00.
    EXPECT_NO_THROW(dm.reset());
    EXPECT_EQ(count("ContribSplits", R"("Amount" = ?)", {qlonglong(Currency::fromCents(700).raw())}), 0);
    EXPECT_EQ(storedTotal(1), Currency::fromCents(12500));
}

TEST_P(ContributionRulesTest, DeletingAGiftAsksThenRemovesItsSplitsAndTheGift)
{
    // The question lists the session id, date and total with CRLF line breaks and ends with "Are
    // you sure?".
    const QString question = ContributionDeleteQuestion("2009-03-01", QDate(2009, 3, 1), qel::db::Currency::fromUnits(125));
    EXPECT_TRUE(question.contains("Session ID : 2009-03-01\r\nDate          : "));
    EXPECT_TRUE(question.endsWith("Total          : $125.00\r\n\r\nAre you sure?"));

    prompts.thenAnswer(qel::ui::Answer::No, "Total          : $125.00\r\n");
    // Declining keeps both gifts and all three splits.
    EXPECT_THROW(gift().deleteRecord(), qel::db::DeclinedError);
    EXPECT_EQ(count("ContribRecords"), 2);
    EXPECT_EQ(count("ContribSplits"), 3);

    prompts.thenAnswer(qel::ui::Answer::Yes, "You have requested to delete the following contribution:");
    // Accepting removes gift 1 and its two splits, leaving gift 2's split alone. Person 1 then
    // shows no gifts and no splits.
    gift().deleteRecord();
    EXPECT_EQ(count("ContribRecords", R"("Con ID Num" = ?)", {1}), 0);
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {1}), 0);
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {2}), 1);
    EXPECT_TRUE(gift().isEmpty());
    EXPECT_TRUE(splits().isEmpty());

    // Outside contributions entry the gift goes without a question and keeps the cascade to
    // whoever deletes it.
    Program().ActiveModule = amClearContribYears;
    // One confirmation was asked for each of the two delete attempts above.
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 2);
}

TEST_P(ContributionRulesTest, AFailedGiftDeleteLeavesTheGiftAndItsSplits)
{
    // Every DELETE on the gifts table now fails.
    qel::test::refuseStatements(db, "keep gifts", "DELETE", "ContribRecords", "disk I/O error");
    prompts.thenAnswer(qel::ui::Answer::Yes);
    // The split deletes and the gift delete fail together: both splits stay stored and stay shown.
    EXPECT_THROW(gift().deleteRecord(), qel::db::ValidationError);
    EXPECT_EQ(count("ContribRecords"), 2);
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {1}), 2);
    EXPECT_EQ(splits().recordCount(), 2);
}

TEST_P(ContributionRulesTest, ASplitAndTheGiftsTotalAreWrittenTogetherOrNotAtAll)
{
    using qel::db::Currency;
    // The total cannot be written: the split posted or deleted with it is undone and stays in edit.
    qel::test::refuseStatements(db, "keep totals", "UPDATE", "ContribRecords", "disk I/O error");
    splits().append();
    splits().setValue("Account", "Flowers");
    splits().fieldByName("Amount").setCurrency(Currency::fromCents(505));
    // Posting the split needs the total written, so the refused UPDATE undoes the insert. The row
    // stays in insert and only the two seeded splits of gift 1 remain.
    EXPECT_THROW(splits().post(), qel::db::DatabaseError);
    EXPECT_EQ(splits().state(), qel::db::DatasetState::Insert);
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {1}), 2);
    splits().cancel();

    splits().first();
    splits().edit();
    splits().fieldByName("Amount").setCurrency(Currency::fromCents(1));
    EXPECT_THROW(splits().post(), qel::db::DatabaseError);
    // An edited split is likewise left in edit.
    EXPECT_EQ(splits().state(), qel::db::DatasetState::Edit);
    splits().cancel();

    // A delete is refused the same way. Afterwards the stored total and the sum of the splits
    // still agree at 125.00.
    EXPECT_THROW(splits().deleteRecord(), qel::db::DatabaseError);
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {1}), 2);
    EXPECT_EQ(splits().recordCount(), 2);
    EXPECT_EQ(storedTotal(1), Currency::fromCents(12500));
    EXPECT_EQ(db.scalar(R"(SELECT SUM("Amount") FROM "ContribSplits" WHERE "Con ID Num" = ?)", {1}).toLongLong(),
              Currency::fromCents(12500).raw());
}

TEST_P(ContributionRulesTest, ASplitOfAGiftDeletedAtAnotherWorkstationIsRefusedAndNotStored)
{
    using qel::db::Currency;
    splits().append(); // the treasurer starts a split of gift 1 ...
    splits().setValue("Account", "Flowers");
    splits().fieldByName("Amount").setCurrency(Currency::fromCents(505));
    {
        // ... while the gift and its splits are deleted at another workstation.
        qel::db::Connection other;
        set.open(other);
        other.exec(R"(DELETE FROM "ContribRecords" WHERE "Con ID Num" = ?)", {1});
        other.exec(R"(DELETE FROM "ContribSplits" WHERE "Con ID Num" = ?)", {1});
    }
    try {
        // The post finds its gift gone and refuses with GiftDeletedMessage. The split is not
        // stored, and no split anywhere is left without its gift.
        splits().post();
        ADD_FAILURE() << "the split was posted";
    } catch (const qel::db::Error& e) {
        EXPECT_EQ(e.userMessage(), GiftDeletedMessage);
    }
    EXPECT_EQ(splits().state(), qel::db::DatasetState::Insert);
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {1}), 0);
    EXPECT_EQ(count("ContribSplits", R"(NOT EXISTS (SELECT 1 FROM "ContribRecords" g WHERE g."Con ID Num" = "ContribSplits"."Con ID Num"))"),
              0);
    splits().cancel();
}

TEST_P(ContributionRulesTest, GiftsLeftWithoutSplitsAreRemovedWhenNoOtherEntryIsOpen)
{
    using qel::db::Currency;
    {
        // Another workstation is entering gifts: a gift without splits might be one of theirs.
        qel::db::Connection other;
        set.open(other);
        TDM theirs(other);
        const GiftEntryHold entry = holdGiftEntry(theirs);
        // The other workstation's open entry is held.
        ASSERT_TRUE(entry.hold);
        // Gift 3 was left by a crash between the gift and its first split; gift 4 is an old one
        // without splits but with a total, which no entry leaves: it stays.
        db.exec(R"(INSERT INTO "ContribRecords" ("Con ID Num", "Indiv ID Num", "Family ID Num", "Deposit") VALUES (?, ?, ?, ?))",
                {3, 1, 1, "crash"});
        db.exec(R"(INSERT INTO "ContribRecords" ("Con ID Num", "Indiv ID Num", "Family ID Num", "Total") VALUES (?, ?, ?, ?))",
                {4, 1, 1, qlonglong(Currency::fromUnits(9).raw())});
        // While another entry is open, a gift without splits may be one being typed, so nothing is
        // removed.
        EXPECT_EQ(holdGiftEntry(*dm).removed, 0);
        EXPECT_EQ(count("ContribRecords", R"("Con ID Num" = ?)", {3}), 1);
    }
    // A group that may only read opens the entry without a word: the gift waits for one that may delete.
    InstallGroupRights(db, QStringLiteral("Read Only Full Access"), true);
    {
        GiftEntryHold readOnly;
        EXPECT_NO_THROW(readOnly = holdGiftEntry(*dm));
        EXPECT_EQ(readOnly.removed, 0);
        EXPECT_TRUE(readOnly.hold);
    }
    // Drops the read-only rights installed above.
    db.setAccessPolicy(nullptr);
    EXPECT_EQ(count("ContribRecords", R"("Con ID Num" = ?)", {3}), 1);
    const GiftEntryHold entry = holdGiftEntry(*dm);
    // Now only gift 3 goes: its total is empty, while gift 4 keeps its 9.00 total and stays. No
    // split is touched.
    EXPECT_EQ(entry.removed, 1);
    EXPECT_TRUE(entry.hold);
    EXPECT_EQ(count("ContribRecords", R"("Con ID Num" = ?)", {3}), 0);
    EXPECT_EQ(count("ContribRecords", R"("Con ID Num" IN (1, 2, 4))"), 3);
    EXPECT_EQ(count("ContribSplits"), 3);
}

TEST_P(ContributionRulesTest, TheContributorsFamilyFollowsThePersonWhenAddressesAreShown)
{
    Program().ShowContribAddress = true;
    // The person table is freed from its family link so any person can be found.
    person().removeMasterLink();
    family().setIndexName("Family ID Num Order");
    person().setIndexName("Indiv ID Num Order");
    ASSERT_TRUE(person().findKey({6}));
    // While addresses are shown, finding person 6 moves the family table to that person's family,
    // 3. Once they are hidden, finding person 4 leaves the family table where it was.
    EXPECT_EQ(family().value("Family ID Num").toInt(), 3);
    Program().ShowContribAddress = false;
    ASSERT_TRUE(person().findKey({4}));
    EXPECT_EQ(family().value("Family ID Num").toInt(), 3);
}

// ---- other cascades, templates, calculated fields, rights -------------------------------------

TEST_P(RulesTest, DeletingALearningExperienceRemovesItsTopicsFirst)
{
    Table& experiences = *dm->tbLearningTM;
    Table& topics = *dm->tbLearningTD;
    experiences.open();
    topics.open();
    // Each topic is posted while its experience is current, so it is stored under that experience.
    for (const char* name : {"Baptismal Class", "Bible Study"}) {
        experiences.append();
        experiences.setValue("Experience", name);
        experiences.post();
        for (const char* topic : {"Grace", "Faith"}) {
            topics.append();
            topics.setValue("Topic", topic);
            topics.post();
        }
    }
    ASSERT_EQ(count("LearningTD"), 4);
    experiences.first(); // "Baptismal Class"
    // The first experience's two topics go with it; the other experience keeps its two.
    experiences.deleteRecord();
    EXPECT_EQ(count("LearningTM"), 1);
    EXPECT_EQ(count("LearningTD"), 2);
    EXPECT_EQ(count("LearningTD", R"("Learn TM ID Num" = ?)", {experiences.value("Learn TM ID Num")}), 2);
}

TEST_P(RulesTest, ATemplateTakesTheEventsElementsOnceWhenItIsFirstSaved)
{
    // Event 7 gets three elements, stored in reverse order: Call to Worship 3, Hymn 2, Sermon 1.
    db.exec(R"(INSERT INTO "WorshipEvents" ("Event ID Num", "Event Name") VALUES (?, ?))", {7, "Easter"});
    const QStringList parts{"Call to Worship", "Hymn", "Sermon"};
    for (int i = 0; i < parts.size(); ++i)
        db.exec(R"(INSERT INTO "WorshipEventElements" ("Event ID Num", "Element Order", "Element", "Element Participant Type") VALUES (?, ?, ?, ?))",
                {7, 3 - i, parts.at(i), "Individual"});
    Program().ActiveModule = amWorshipEvents;
    for (Table* t : {dm->tbEvents, dm->tbElements, dm->tbTemplates, dm->tbTemplateElements})
        t->open();

    dm->tbTemplates->append();
    dm->tbTemplates->setValue("Template Name", "Easter service");
    dm->tbTemplates->post();
    // The first save copies all three elements with their orders, so Sermon keeps order 1.
    ASSERT_EQ(dm->tbTemplateElements->recordCount(), 3);
    EXPECT_EQ(count("WorshipTemplateElements", R"("Template ID Num" = ? AND "Element Order" = ? AND "Element" = ?)",
                    {dm->tbTemplates->value("Template ID Num"), 1, "Sermon"}),
              1);

    dm->tbTemplates->edit();
    dm->tbTemplates->setValue("Template Name", "Easter sunrise");
    dm->tbTemplates->post();
    // A later save of the same template copies nothing more.
    EXPECT_EQ(count("WorshipTemplateElements"), 3);
}

TEST_P(RulesTest, CalculatedFieldsAreFilledOnEveryRowRead)
{
    db.exec(R"(INSERT INTO "HotList" ("Name", "Category", "Subcategory", "Phone1", "Phone1Type", "Phone3", "Phone3Type") VALUES (?, ?, ?, ?, ?, ?, ?))",
            {"Ace Plumbing", "Repairs", "Plumbing", "555-1000", "Work", "555-3000", "Cell"});
    db.exec(R"(INSERT INTO "EventCast" ("Event", "Last Name", "Home", "E-Mail") VALUES (?, ?, ?, ?))",
            {"Passion Play", "Dixon", "555-2000", "dixon@example.org"});
    dm->tbHotList->open();
    dm->tbCast->open();
    EXPECT_EQ(dm->tbHotList->value("Cats").toString(), "Repairs / Plumbing");
    // Texts read back without trailing blanks, so the empty fourth piece leaves no separator.
    EXPECT_EQ(dm->tbHotList->value("AllPhones").toString(), " W-555-1000       C-555-3000");
    // No cell, so only the home part and the e-mail appear.
    EXPECT_EQ(dm->tbCast->value("ContactInfo").toString(), "H-555-2000   dixon@example.org");
}

struct RightsCase {
    const char* name;
    const char* group;
    const char* field;
    QString message;
};

class PostErrorTest : public RulesCaseTest, public ::testing::WithParamInterface<RightsCase> {};

// A change the group may not make is refused as it is typed; one refused only at the save (the
// rights came after the edit began) gets the comments' own message.
TEST_P(PostErrorTest, TheCommentRightsErrorGetsItsOwnMessage)
{
    const RightsCase& c = GetParam();
    goToFamily(2);
    family().edit();
    family().setValue(QString::fromLatin1(c.field), "changed");
    InstallGroupRights(db, QString::fromLatin1(c.group), true);
    try {
        family().post();
        FAIL() << "the post went through";
    } catch (const qel::db::Error& error) {
        EXPECT_EQ(error.userMessage(), c.message);
    }
    EXPECT_TRUE(family().isEditing());
}

// A refused change to the comments gets CommentRightsMessage. Any other refusal keeps its own
// message, naming the group and the table.
INSTANTIATE_TEST_SUITE_P(
    Groups, PostErrorTest,
    ::testing::Values(RightsCase{"comments", "General Access", "Family Comments", CommentRightsMessage},
                      RightsCase{"otherErrorsPassUnchanged", "Read Only General Access", "resCity",
                                 "The user group \"Read Only General Access\" has no rights to change FamilyRecords."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- requests to the windows ------------------------------------------------------------------

TEST_P(RulesTest, TheRecordsWindowHearsOfEachFamilyWithItsMemberCount)
{
    QSignalSpy scrolled(&RuleRequests(), &RecordRulesNotifier::NamesFamilyScrolled);
    QSignalSpy inserted(&RuleRequests(), &RecordRulesNotifier::NamesFamilyInserted);
    goToFamily(3);
    goToFamily(1);
    Program().NextFamilyRank = 7;
    family().append();
    ASSERT_GE(scrolled.count(), 3);
    EXPECT_EQ(scrolled.at(scrolled.count() - 3).at(0).toInt(), 1); // Carter
    EXPECT_EQ(scrolled.at(scrolled.count() - 2).at(0).toInt(), 3); // Anderson
    EXPECT_EQ(scrolled.last().at(0).toInt(), 0);                   // the new family
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(Program().NextFamilyRank, 1);
    EXPECT_EQ(rules->AddressCopyFamilyID(), 0);

    // Outside the records window, moving between families sends nothing.
    Program().ActiveModule = amMainWindow;
    family().cancel();
    const int heard = scrolled.count();
    goToFamily(2);
    EXPECT_EQ(scrolled.count(), heard);
}

TEST_P(RulesTest, PictureWindowsAreShownOnlyFilesThatExist)
{
    qel::test::TempFolder pictures;
    QFile picture(pictures.file("anderson.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    // Expected paths are the folder followed by the file name, so the folder is given with its
    // trailing separator.
    Program().PicturesFolder = pictures.path() + "/";
    db.exec(R"(UPDATE "FamilyRecords" SET "Pic File" = ? WHERE "Family ID Num" = ?)", {"anderson.jpg", 1});
    db.exec(R"(UPDATE "FamilyRecords" SET "Pic File" = ? WHERE "Family ID Num" = ?)", {"missing.jpg", 3});
    // The file names were written straight to the database, so the table reads them again.
    family().refresh();

    QSignalSpy definition(&RuleRequests(), &RecordRulesNotifier::PicDirPictureChanged);
    QSignalSpy found(&RuleRequests(), &RecordRulesNotifier::FamilyPictureFound);
    Program().ActiveModule = amPicDirDef;
    const auto shownFor = [&](int familyId) {
        goToFamily(familyId);
        return definition.isEmpty() ? QStringLiteral("(none)") : definition.last().at(0).toString();
    };
    // While defining the picture folder, a family with no file or a missing file is sent an empty
    // path.
    EXPECT_EQ(shownFor(2), ""); // no file name: the bare folder is no picture
    EXPECT_EQ(shownFor(1), pictures.file("anderson.jpg"));
    EXPECT_EQ(shownFor(3), "");

    // In picture deletion, only family 1's existing file is reported as found.
    Program().ActiveModule = amDeletePics;
    goToFamily(2);
    goToFamily(3);
    EXPECT_EQ(found.count(), 0);
    goToFamily(1);
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.last().at(0).toString(), pictures.file("anderson.jpg"));
    // The folder is a Program() value that outlives this test, so it is cleared.
    Program().PicturesFolder = "";
}

TEST_P(RulesTest, TheInterestFileHearsOfTheProspectsDecisionsAndMaterials)
{
    db.exec(R"(INSERT INTO "InterestFile" ("Indiv ID Num", "Decisions", "Materials") VALUES (?, ?, ?))",
            {1, "Holy Spirit\r\nHeaven\r\n", "Bible"});
    QSignalSpy lists(&RuleRequests(), &RecordRulesNotifier::InterestListsChanged);
    Program().ActiveModule = amInterestFile;
    dm->tbInterestFile->open();
    ASSERT_GE(lists.count(), 1);
    // Opening the interest file sends the decisions split at CRLF, without the empty piece after
    // the last one, and the materials as their own list.
    EXPECT_EQ(lists.last().at(0).toStringList(), (QStringList{"Holy Spirit", "Heaven"}));
    EXPECT_EQ(lists.last().at(1).toStringList(), QStringList{"Bible"});
}

// Both engine-parameterized fixtures run on every backend. The case suites above are instantiated
// with their own cases.
QEL_ON_EVERY_BACKEND(RulesTest);
QEL_ON_EVERY_BACKEND(ContributionRulesTest);

} // namespace
