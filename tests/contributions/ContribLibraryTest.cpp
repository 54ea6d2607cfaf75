// The shared contribution routines: period dates, statement names, statement addresses and the
// suggested payment of a pledge, and their reading of givers by number.

#include "contributions/state/ContributionsState.h"
#include "contributions/state/GiverRecords.h"
#include "core/settings/TPreferences.h"
#include "members/MembersDataModule.h"
#include "support/SetUpBase.h"

#include <gtest/gtest.h>

using namespace qel::contributions;

using qel::db::Currency;

namespace {

// Fills the six name parts in the order title, first, middle, goes-by, last, suffix. An empty
// argument leaves that part empty, and the naming routines then drop it, as Mary's empty middle
// name and title show below.
tNameParts parts(const char* title, const char* first, const char* middle, const char* goesBy, const char* last,
                 const char* suffix)
{
    tNameParts p;
    p.Title = title;
    p.FirstName = first;
    p.MiddleName = middle;
    p.GoesBy = goesBy;
    p.LastName = last;
    p.Suffix = suffix;
    return p;
}

// Both numbers are always 1, so the naming routines are tested only on the name, the family status
// and the "Address Statement To" text given here.
tGiver giver(const tNameParts& name, const char* status, const char* addressTo)
{
    tGiver g;
    g.IndivID = 1;
    g.FamilyID = 1;
    g.Name = name;
    g.FamilyStatus = QString::fromLatin1(status);
    g.AddressStatementTo = QString::fromLatin1(addressTo);
    return g;
}

// The first flag picks the informal style, and the other two add the middle name and the suffix to
// a formal name. Informal sets all three, yet Ann comes out as "Dr. Annie Cole": the informal
// style uses goes-by and shows neither addition.
const tStatementNameStyle Formal{false, false, false};
const tStatementNameStyle FormalFull{false, true, true};
const tStatementNameStyle Informal{true, true, true};

// Ann has every part filled, so each flag visibly changes her name. John and Mary share a last
// name for the couple forms, and Mary's goes-by equals her first name, so the informal couple
// still reads "Mary".
const tNameParts Ann = parts("Dr.", "Ann", "B", "Annie", "Cole", "Jr");
const tNameParts John = parts("Mr.", "John", "Q", "Johnny", "Smith", "");
const tNameParts Mary = parts("Mrs.", "Mary", "R", "Mary", "Smith", "");

} // namespace

// The cases cover a leap-year February (29 in 2008, 28 in 2009), a 30-day month, and a date that
// is already the last of its month and stays as it is.
TEST(ContribDates, PeriodsOfTheReportDefaults)
{
    EXPECT_EQ(LastOfThisMonth(QDate(2008, 2, 10)), QDate(2008, 2, 29));
    EXPECT_EQ(LastOfThisMonth(QDate(2009, 2, 10)), QDate(2009, 2, 28));
    EXPECT_EQ(LastOfThisMonth(QDate(2009, 4, 1)), QDate(2009, 4, 30));
    EXPECT_EQ(LastOfThisMonth(QDate(2009, 12, 31)), QDate(2009, 12, 31));
    EXPECT_EQ(FirstOfThisMonth(QDate(2009, 4, 17)), QDate(2009, 4, 1));
    EXPECT_EQ(FirstOfThisYear(QDate(2009, 4, 17)), QDate(2009, 1, 1));
    EXPECT_EQ(FirstOfYearOf(QDate(1999, 12, 31)), QDate(1999, 1, 1));
    EXPECT_EQ(YearOfDate(QDate(2009, 4, 17)), 2009);
}

TEST(StatementNames, TheNamesOfOnePersonAndOfTheFamily)
{
    // Each name is computed when the table is built and then compared with its text. In the family
    // case no title is shown even though Ann has one. When only one spouse has a title, both
    // titles are dropped although titles were asked for.
    const struct {
        const char* what;
        QString name;
        const char* expected;
    } cases[] = {
        {"formal, middle and suffix, title", NameFromParts(Ann, true, FormalFull), "Dr. Ann B Cole Jr"},
        {"formal without the additions", NameFromParts(Ann, true, Formal), "Dr. Ann Cole"},
        {"formal, no title asked", NameFromParts(Ann, false, FormalFull), "Ann B Cole Jr"},
        {"informal goes by, title", NameFromParts(Ann, true, Informal), "Dr. Annie Cole"},
        {"individual is the same rule", IndividualStatementName(giver(Ann, "Single Adult", ""), true, Informal),
         "Dr. Annie Cole"},
        {"family, informal", FamilyStatementName(giver(parts("Mr.", "Robert", "", "Bob", "Lee", ""), "", ""), Informal),
         "The Bob Lee Family"},
        {"family, formal, never a title", FamilyStatementName(giver(Ann, "", ""), FormalFull), "The Ann B Cole Jr Family"},
        {"couple with titles", CoupleStatementName(John, Mary, true, Formal), "Mr. & Mrs. John Smith"},
        {"couple without titles", CoupleStatementName(John, Mary, false, Formal), "John & Mary Smith"},
        {"couple, informal", CoupleStatementName(John, Mary, false, Informal), "Johnny & Mary Smith"},
        {"couple, informal with titles", CoupleStatementName(John, Mary, true, Informal), "Mr. & Mrs. Johnny Smith"},
        {"couple, middle names", CoupleStatementName(John, Mary, false, FormalFull), "John Q & Mary R Smith"},
        {"only the husband has a title", CoupleStatementName(John, parts("", "Mary", "", "Mary", "Smith", ""), true, Formal),
         "John & Mary Smith"},
    };
    // `what` labels a failing case, since every expectation sits on the same line.
    for (const auto& c : cases)
        EXPECT_EQ(c.name, QString::fromLatin1(c.expected)) << c.what;
}

TEST(StatementNames, TheAddresseeByAddressStatementTo)
{
    // The wife is the giver whose text asks for "Husband/Wife"; the rest of the family is found in
    // `smiths`.
    const tGiver wife = giver(Mary, "Wife", "Husband/Wife");
    // A husband, that wife and a child, so a couple is found and the child is left out of the
    // name.
    const QList<tGiver> smiths = {giver(John, "Husband", ""), wife, giver(parts("", "Tim", "", "Tim", "Smith", ""),
                                                                          "Minor Child", "")};
    // Partners ask for "Husband/Wife" too, but `partners` holds no husband and no wife, so no
    // couple can be formed.
    const tGiver partnerA = giver(parts("", "Pat", "", "Pat", "Green", ""), "Partner", "Husband/Wife");
    const QList<tGiver> partners = {partnerA, giver(parts("", "Sam", "", "Sam", "Green", ""), "Partner", "")};
    // "Husband/Wife" gives the couple only when both spouses are in the list. A wife alone, a
    // single adult or an empty status falls back to the giver's own name. "Family" gives the
    // family form without a title. "Individual", an empty text or an unknown text gives the
    // giver's own name.
    const struct {
        const char* what;
        QString name;
        const char* expected;
    } cases[] = {
        {"husband and wife", StatementAddressee(wife, smiths, true, Formal), "Mr. & Mrs. John Smith"},
        {"only the wife found", StatementAddressee(wife, {wife}, true, Formal), "Mrs. Mary Smith"},
        {"husband/wife for a single adult", StatementAddressee(giver(Ann, "Single Adult", "Husband/Wife"), {}, true, Informal),
         "Dr. Annie Cole"},
        {"husband/wife for an empty status", StatementAddressee(giver(Ann, "", "Husband/Wife"), {}, false, Formal),
         "Ann Cole"},
        // Two partners: no husband and no wife; the partner's own name, never a text left over.
        {"two partners", StatementAddressee(partnerA, partners, false, Formal), "Pat Green"},
        {"family", StatementAddressee(giver(Mary, "Wife", "Family"), smiths, true, Formal), "The Mary Smith Family"},
        {"individual", StatementAddressee(giver(Mary, "Wife", "Individual"), smiths, true, Formal), "Mrs. Mary Smith"},
        {"empty", StatementAddressee(giver(Mary, "Wife", ""), smiths, false, Formal), "Mary Smith"},
        {"a text of no meaning", StatementAddressee(giver(Mary, "Wife", "Wife/Husband"), smiths, false, Formal),
         "Mary Smith"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, QString::fromLatin1(c.expected)) << c.what;
    // Two partners make no couple, so the couple name has no value. This is why StatementAddressee
    // returned "Pat Green" above.
    EXPECT_FALSE(HusbandWifeName(FindCouple(partners), false, Formal).has_value());
    // "and" is part of "HusbandWife" but no family status.
    EXPECT_FALSE(MayAddressHusbandWife(QStringLiteral("and"), true));
    // "Partner" counts only when the second argument is true.
    EXPECT_TRUE(MayAddressHusbandWife(QStringLiteral("Partner"), true));
    EXPECT_FALSE(MayAddressHusbandWife(QStringLiteral("Partner"), false));
}

TEST(StatementAddress, TheMailingAddressWhenThereIsOne)
{
    tFamilyAddresses f{"PO Box 12", "", "Springfield", "IL", "62701", "12 Oak St", "Apt 3", "Chatham", "IL", "62629"};
    tStatementAddress a = StatementAddressOf(f);
    EXPECT_EQ(a.Address1.str(), QStringLiteral("PO Box 12"));
    EXPECT_EQ(a.City.str(), QStringLiteral("Springfield"));
    // With no first mailing line, the residence is used: both of its lines and, below, its state.
    f.mailAddress1.clear();
    a = StatementAddressOf(f);
    EXPECT_EQ(a.Address1.str(), QStringLiteral("12 Oak St"));
    EXPECT_EQ(a.Address2.str(), QStringLiteral("Apt 3"));
    f.resState = QStringLiteral("Illinois");
    // The state is cut to four characters, so "Illinois" becomes "Illi".
    EXPECT_EQ(StatementAddressOf(f).State.str(), QStringLiteral("Illi"));
}

TEST(StatementAddress, AFamilyWithoutMailOrResidenceIsMailedAtTheAddressItHas)
{
    // Setting the address abroad here as well shows that the alternate address wins over it:
    // International stays empty.
    tFamilyAddresses alternate;
    alternate.altAddress1 = QStringLiteral("3 Lake Rd");
    alternate.altZip = QStringLiteral("49931");
    alternate.IntlAddress = QStringLiteral("Strandvejen 12\r\n2100 K\u00f8benhavn \u00d8\r\nDENMARK");
    tFamilyAddresses abroad;
    // The leading and trailing spaces, the blank line and the mix of CRLF and LF all drop out,
    // leaving the three lines expected below.
    abroad.IntlAddress = QStringLiteral("  Strandvejen 12\r\n\r\n2100 K\u00f8benhavn \u00d8\nDENMARK ");
    // This is `abroad` plus a first residence line, and the residence replaces the address abroad.
    tFamilyAddresses residence = abroad;
    residence.resAddress1 = QStringLiteral("12 Oak St");
    const struct {
        const char* name;
        tFamilyAddresses family;
        const char* address1;
        QStringList international;
    } cases[] = {
        {"the alternate address before the one abroad", alternate, "3 Lake Rd", {}},
        {"the address abroad, line by line", abroad, "",
         {QStringLiteral("Strandvejen 12"), QStringLiteral("2100 K\u00f8benhavn \u00d8"), QStringLiteral("DENMARK")}},
        {"the residence before the address abroad", residence, "12 Oak St", {}},
        {"no address", tFamilyAddresses{}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE above names the case whose address is checked.
        const tStatementAddress a = StatementAddressOf(c.family);
        EXPECT_EQ(a.Address1.str(), QLatin1String(c.address1));
        EXPECT_EQ(a.International, c.international);
    }
}

TEST(SuggestedYTDPayment, FinishedIntervalsTimesThePayment)
{
    // 250 units is paid each period. A default Currency is the zero expected when no interval has
    // finished or the interval is not known.
    const Currency quarter = Currency::fromUnits(250);
    const QDateTime may15(QDate(2009, 5, 15), QTime(9, 0));
    // Each result is finished intervals times 250. On 15 May: Quarterly 1 → 250, Monthly 4 → 1000,
    // Bi-monthly 2 → 500. On 28 Feb Bi-monthly has finished none, and neither has Quarterly on 31
    // Mar. Annual on 1 Jan and Bi-annual on 1 Jul each count 1. Bi-weekly on 28 Jan goes from 1 to
    // 2 at noon. 33.3333 × 4 = 133.3332 with no rounding.
    const struct {
        const char* interval;
        QDateTime now;
        Currency perPeriod;
        Currency expected;
    } cases[] = {
        {"Quarterly", may15, quarter, Currency::fromUnits(250)},
        {"Monthly", may15, quarter, Currency::fromUnits(1000)},
        {"Annual", QDateTime(QDate(2009, 1, 1), QTime(0, 0)), quarter, Currency::fromUnits(250)},
        {"Unspecified", may15, quarter, Currency()},
        {"Bi-monthly", may15, quarter, Currency::fromUnits(500)},
        {"Bi-monthly", QDateTime(QDate(2009, 2, 28), QTime(9, 0)), quarter, Currency()},
        {"Bi-annual", QDateTime(QDate(2009, 7, 1), QTime(9, 0)), quarter, Currency::fromUnits(250)},
        {"Quarterly", QDateTime(QDate(2009, 3, 31), QTime(9, 0)), quarter, Currency()},
        // 13 days since 1 January before noon, 14 from noon on.
        {"Weekly", QDateTime(QDate(2009, 1, 14), QTime(11, 59)), quarter, Currency::fromUnits(250)},
        {"Weekly", QDateTime(QDate(2009, 1, 14), QTime(12, 0)), quarter, Currency::fromUnits(500)},
        {"Bi-weekly", QDateTime(QDate(2009, 1, 28), QTime(8, 0)), quarter, Currency::fromUnits(250)},
        {"Bi-weekly", QDateTime(QDate(2009, 1, 28), QTime(12, 0)), quarter, Currency::fromUnits(500)},
        // Exact in the fourth decimal.
        {"Monthly", may15, *Currency::parse(QStringLiteral("33.3333")), *Currency::parse(QStringLiteral("133.3332"))},
        {"Fortnightly", may15, quarter, Currency()},
    };
    // The failure message shows the interval and the moment, because "Monthly" and "Weekly" each
    // appear more than once.
    for (const auto& c : cases)
        EXPECT_EQ(SuggestedYTDPayment(QString::fromLatin1(c.interval), c.perPeriod, c.now), c.expected)
            << c.interval << " " << qPrintable(c.now.toString(Qt::ISODate));
    // An unknown interval has no count at all, and that is why its suggested payment above is
    // zero.
    EXPECT_FALSE(PledgeIntervalsPassed(QStringLiteral("Fortnightly"), may15).has_value());
}

// ---- reading the givers from the set

class GiverRecordsTest : public MembersDataModuleTest {
protected:
    // Person 2 asks for "Husband/Wife" with the title Mrs. and person 1 has Mr. The preferences
    // are global and choose formal names without a middle name or suffix for statements, which
    // gives "Mr. & Mrs. Robert Anderson".
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        db.exec(R"(UPDATE "Individuals" SET "Address Statement To" = ?, "Title" = ? WHERE "Indiv ID Num" = ?)",
                {QStringLiteral("Husband/Wife"), QStringLiteral("Mrs."), 2});
        db.exec(R"(UPDATE "Individuals" SET "Title" = ? WHERE "Indiv ID Num" = ?)", {QStringLiteral("Mr."), 1});
        qel::core::Program().GlobalPreferences.setInformalByOutput(qel::core::TPreferences::ioContributionsStatements, false);
        qel::core::Program().GlobalPreferences.setFormalAddsMiddleName(false);
        qel::core::Program().GlobalPreferences.setFormalAddsSuffix(false);
    }

    // Each giver, family and address of a run that names `named` ahead as read one by one.
    void expectAsReadOneByOne(const QList<qint32>& named);
};

// Finding a giver also leaves results in the shared Contributions() state: the envelope number and
// the husband's and wife's name parts. The next giver resets the envelope number to 0, because the
// second person has none.
TEST_P(GiverRecordsTest, TheAddresseeAndEnvelopeOfAGiverFoundByNumber)
{
    const GiverRecords records(db);
    // Set beforehand so the test shows the result replaces it rather than being appended to it.
    QString name = QStringLiteral("left over");
    ASSERT_TRUE(StatementAddressee(records, 2, true, name));
    EXPECT_EQ(name, QStringLiteral("Mr. & Mrs. Robert Anderson"));
    EXPECT_EQ(Contributions().StatementEnvNum, 102);
    EXPECT_EQ(Contributions().HusbandNameParts.FirstName.str(), QStringLiteral("Robert"));
    EXPECT_EQ(Contributions().WifeNameParts.FirstName.str(), QStringLiteral("Mary"));
    ASSERT_TRUE(StatementAddressee(records, 6, false, name));
    EXPECT_EQ(name, QStringLiteral("Helen Carter"));
    EXPECT_EQ(Contributions().StatementEnvNum, 0);
}

TEST_P(GiverRecordsTest, ANumberThatFindsNoOneSaysSoAndReadsNoOtherRow)
{
    const GiverRecords records(db);
    // The shared people table stands on someone: nothing of that person may come back.
    goToPerson(1, 1);
    QString name = QStringLiteral("left over");
    // Preset to show that a failed lookup resets the shared envelope number to 0 instead of
    // leaving the old value.
    Contributions().StatementEnvNum = 77;
    EXPECT_FALSE(StatementAddressee(records, 999, true, name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(Contributions().StatementEnvNum, 0);
    name = QStringLiteral("left over");
    // The couple lookup for an unknown number clears both the name and the shared husband parts.
    EXPECT_FALSE(HusbandWifeName(records, 999, true, name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(Contributions().HusbandNameParts.FirstName.isEmpty());
    // A leftover address line must be cleared by a failed address load.
    Contributions().StatementAddress1 = QStringLiteral("12 Oak St");
    EXPECT_FALSE(LoadStatementAddress(records, 999));
    EXPECT_TRUE(Contributions().StatementAddress1.isEmpty());
    EXPECT_EQ(person().value(QStringLiteral("Indiv ID Num")).toInt(), 1);
}

// The numbers 70000, 70001 and 40000 are above 32767, the largest signed 16-bit value, so this
// checks that they are read back whole.
TEST_P(GiverRecordsTest, PeopleAndFamiliesPastSixteenBitNumbers)
{
    db.exec(R"(INSERT INTO "FamilyRecords" ("Family ID Num", "Family Name", "resAddress1", "resCity", "mailAddress1", "mailCity")
               VALUES (?, ?, ?, ?, ?, ?))",
            {70001, QStringLiteral("Young"), QStringLiteral("1 Long Rd"), QStringLiteral("Dover"),
             QStringLiteral("PO Box 9"), QStringLiteral("Dover")});
    db.exec(R"(INSERT INTO "Individuals" ("Indiv ID Num", "Family ID Num", "Last Name", "First Name", "Goes By",
               "Family Status", "Env Num") VALUES (?, ?, ?, ?, ?, ?, ?))",
            {70000, 70001, QStringLiteral("Young"), QStringLiteral("Alice"), QStringLiteral("Al"),
             QStringLiteral("Single Adult"), 40000});
    const GiverRecords records(db);
    QString name;
    // With the formal style from SetUp, Alice is named by her first name and not by "Al".
    ASSERT_TRUE(StatementAddressee(records, 70000, false, name));
    EXPECT_EQ(name, QStringLiteral("Alice Young"));
    EXPECT_EQ(Contributions().StatementEnvNum, 40000);
    ASSERT_TRUE(LoadStatementAddress(records, 70001));
    // Both a mailing and a residence address are on file, and the mailing one ("PO Box 9",
    // "Dover") is the one loaded.
    EXPECT_EQ(Contributions().StatementAddress1.str(), QStringLiteral("PO Box 9"));
    EXPECT_EQ(Contributions().StatementCity.str(), QStringLiteral("Dover"));
}

// A run that names its givers ahead reads them a batch at a time: each giver, family and address
// as read one by one, a number that finds no one included, and a giver not named ahead too.
TEST_P(GiverRecordsTest, GiversNamedAheadAsReadOneByOne)
{
    // Three of the six people and a number of no one, and one.
    for (const QList<qint32>& named : {QList<qint32>{2, 999, 6, 1, 2}, QList<qint32>{2}})
        expectAsReadOneByOne(named);
}

// `ahead` is told the givers beforehand and `plain` is not. For each number, the same five facts
// are read through both and must match. The facts come from the shared Contributions() state right
// after each call, so the calls run in the same order both times.
void GiverRecordsTest::expectAsReadOneByOne(const QList<qint32>& named)
{
    GiverRecords ahead(db);
    // The list may repeat a number (2) and name no one (999); neither may change what is read.
    ahead.expectGivers(named);
    const GiverRecords plain(db);
    // This collects the addressee, the envelope number, each family member with their status, and
    // the loaded address. The members and the address are read only when the giver exists.
    const auto statement = [](const GiverRecords& records, qint32 indivID) {
        QString name;
        const bool found = StatementAddressee(records, indivID, true, name);
        const auto giver = records.Giver(indivID);
        QStringList members;
        if (giver) {
            for (const tGiver& member : records.FamilyMembers(giver->FamilyID))
                members << member.Name.FirstName.str() + QLatin1Char(' ') + member.FamilyStatus;
            LoadStatementAddress(records, giver->FamilyID);
        }
        // "(none)" marks a failed lookup, so a failure and an empty name cannot compare equal.
        return QStringList{found ? name : QStringLiteral("(none)"), QString::number(Contributions().StatementEnvNum),
                           members.join(QLatin1Char(',')), Contributions().StatementAddress1.str(),
                           Contributions().StatementCity.str()};
    };
    // Number 3 is in neither list, and 999 finds no one.
    for (const qint32 indivID : {2, 999, 6, 1, 3}) {
        const QStringList expected = statement(plain, indivID);
        EXPECT_EQ(statement(ahead, indivID), expected) << indivID << " of " << named.size() << " named";
    }
    // This guards against both readers returning the same wrong name.
    EXPECT_EQ(statement(ahead, 2).first(), QStringLiteral("Mr. & Mrs. Robert Anderson"));
}

QEL_ON_EVERY_BACKEND(GiverRecordsTest);
