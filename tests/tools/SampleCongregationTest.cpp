/*
 * Tests the sample-congregation writer by writing made-up congregations into fresh data sets and
 * reading the tables back with SQL. The checks cover family names, repeatability by seed, archive
 * and move rates, attendance, Sunday school classes, a year of gifts, prospects and school rows.
 * WrittenSample owns a named SQLite connection for as long as it lives. The counts the writer
 * reports are compared with row counts read back, so a miscount on either side shows.
 * sampleHouseholds copies its rows out before the sample and its connection are destroyed.
 */
#include "members/family/RecordFieldRules.h"
#include "sampledata/SampleCongregation.h"
#include "support/DataSetFixture.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

using namespace qel::members;

namespace {

// sampleHouseholds expects the writer to report exactly this many families.
constexpr int kFamilies = 150;

// A made-up congregation written into a fresh set, open on a connection of its own for as long as
// the object lives; `written` says whether writing worked and `error` why not.
class WrittenSample {
    // Declared first, so it is built before the constructor body opens a connection on its
    // dictionary path, and destroyed only after the destructor has removed that connection.
    qel::test::DataSetFixture set_;
    QString name_;

public:
    // A bad set is an EXPECT, so the constructor goes on. If db.open() fails, && skips the writer
    // and `written` stays false. The connection is registered under `name`, which is why each test
    // passes its own name.
    WrittenSample(const QString& name, int families, std::uint32_t seed = 2009, const SampleOptions& options = {})
        : name_(name)
    {
        EXPECT_TRUE(set_.isValid()) << set_.error().toStdString();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(set_.dictionaryPath());
        written = db.open() && WriteSampleCongregation(db, families, seed, counts, error, options);
    }
    ~WrittenSample()
    {
        // The connection is closed and this handle is reset before removeDatabase, because Qt
        // warns when a connection is removed while a QSqlDatabase still refers to it.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    WrittenSample(const WrittenSample&) = delete;
    WrittenSample& operator=(const WrittenSample&) = delete;

    // The first column of every row of `sql`.
    QStringList column(const QString& sql) const
    {
        // A failing query records an EXPECT failure and yields an empty list.
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
    // The first column of the first row of `sql`, as a number.
    int scalar(const QString& sql) const
    {
        // If the query fails or returns no row, the EXPECT fails and the invalid value converts to
        // 0.
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0).toInt();
    }

    QSqlDatabase db;
    SampleCounts counts;
    QString error;
    bool written = false;
};

// wifeFirst comes from a LEFT JOIN, so a missing rank-2 person, or one whose status is not "Wife",
// reads back as an empty string.
struct Household {
    QString familyName;
    QString head;      // "Last Name" of rank 1
    QString headFirst; // "First Name" of rank 1
    QString wifeFirst; // "First Name" of rank 2 when that person is the wife, else empty
};

// Writes a sample congregation into a fresh set and reads back each family with its first two people.
QList<Household> sampleHouseholds(std::uint32_t seed)
{
    // Named by seed, e.g. "sample.7". Two calls with seed 7 reuse the name one after the other,
    // which works because the first connection is removed when its function returns.
    const WrittenSample sample(QStringLiteral("sample.%1").arg(seed), kFamilies, seed);
    EXPECT_TRUE(sample.written) << sample.error.toStdString();
    EXPECT_EQ(sample.counts.families, kFamilies);
    QList<Household> households;
    QSqlQuery q(sample.db);
    // The inner join on rank 1 leaves out a family with no rank-1 person, which the size check
    // against kFamilies would catch. Ordering by Family ID Num keeps the list order stable, and
    // the seed test relies on that.
    EXPECT_TRUE(q.exec(QStringLiteral(
        "SELECT f.\"Family Name\", h.\"Last Name\", h.\"First Name\", w.\"First Name\" "
        "FROM \"FamilyRecords\" f "
        "JOIN \"Individuals\" h ON h.\"Family ID Num\" = f.\"Family ID Num\" AND h.\"Family Rank Order\" = 1 "
        "LEFT JOIN \"Individuals\" w ON w.\"Family ID Num\" = f.\"Family ID Num\" AND w.\"Family Rank Order\" = 2 "
        "AND w.\"Family Status\" = 'Wife' "
        "ORDER BY f.\"Family ID Num\"")))
        << q.lastError().text().toStdString();
    while (q.next())
        households << Household{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()};
    return households;
}

TEST(SampleCongregationTest, FamilyNamesAreWrittenLastCommaFirstAndSpouse)
{
    const QList<Household> households = sampleHouseholds(2009);
    ASSERT_EQ(households.size(), kFamilies);
    int couples = 0;
    // For example, head "Doe", first "Pat" and wife "Lee" give "Doe, Pat & Lee"; with no wife the
    // name is "Doe, Pat".
    for (const Household& h : households) {
        const QString expected = h.head + QStringLiteral(", ") + h.headFirst
                                 + (h.wifeFirst.isEmpty() ? QString() : QStringLiteral(" & ") + h.wifeFirst);
        EXPECT_EQ(h.familyName, expected);
        EXPECT_LE(h.familyName.size(), 40); // "Family Name" is text 40
        // The records window neither advises on the name nor derives a wrong last name from it.
        EXPECT_FALSE(FamilyNameNeedsAdvice(h.familyName)) << h.familyName.toStdString();
        EXPECT_EQ(LastNameFromFamilyName(h.familyName), h.head);
        couples += h.wifeFirst.isEmpty() ? 0 : 1;
    }
    // With 150 families, couples must be between 1 and 149, so the writer produces both kinds of
    // household.
    EXPECT_GT(couples, 0);
    EXPECT_LT(couples, kFamilies);
}

TEST(SampleCongregationTest, TheSameSeedGivesTheSameFamilies)
{
    const auto names = [](const QList<Household>& households) {
        QStringList list;
        for (const Household& h : households)
            list << h.familyName;
        return list;
    };
    const QStringList first = names(sampleHouseholds(7));
    // Seed 7 written twice must give identical names in family order, and seed 8 must differ, so
    // the seed steers the draw.
    EXPECT_EQ(names(sampleHouseholds(7)), first);
    EXPECT_NE(names(sampleHouseholds(8)), first);
}

TEST(SampleCongregationTest, AFewPerCentOfTheFamiliesHaveArchivedPeopleAndLoggedMoves)
{
    const WrittenSample sample(QStringLiteral("sample.clerk"), 1000);
    ASSERT_TRUE(sample.written) << sample.error.toStdString();
    for (const auto& [table, written] :
         {std::pair{"Archive", sample.counts.archived}, {"AddressChanges", sample.counts.addressChanges}}) {
        // With 1000 families, each count must exceed 10 (1000/100) and stay under 66 (1000/15 in
        // integer division), i.e. roughly 1% to 6.6%. The reported count must also equal the
        // table's row count.
        EXPECT_GT(written, 1000 / 100) << table;
        EXPECT_LT(written, 1000 / 15) << table;
        const QString count = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table));
        EXPECT_EQ(sample.scalar(count), written) << table;
    }
}

TEST(SampleCongregationTest, EveryoneIsMarkedPresentOncePerDateAndEvent)
{
    const WrittenSample sample(QStringLiteral("sample.attendance"), kFamilies);
    ASSERT_TRUE(sample.written) << sample.error.toStdString();
    EXPECT_GT(sample.counts.attendance, 0);
    EXPECT_GT(sample.scalar(QStringLiteral("SELECT COUNT(DISTINCT \"Event\") FROM \"Attendance\"")), 1);
    // The inner query keeps one row per person, date and event that appears more than once; the
    // count of those rows must be 0.
    EXPECT_EQ(sample.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM \"Attendance\" GROUP BY \"Indiv ID Num\", "
                                           "\"Event Date\", \"Event\" HAVING COUNT(*) > 1) AS repeats")),
              0);
}

TEST(SampleCongregationTest, MostPeopleSitInAClassOfTheSundaySchoolList)
{
    const WrittenSample sample(QStringLiteral("sample.ss"), 300);
    ASSERT_TRUE(sample.written) << sample.error.toStdString();
    const QStringList lists = sample.column(QStringLiteral("SELECT \"SSPickList\" FROM \"PickLists\""));
    ASSERT_FALSE(lists.isEmpty());
    // The class list is the first PickLists row's SSPickList, split on CRLF. Every nonempty SS
    // Dept must be one of its entries. With 1000 individuals, more than 500 and fewer than 900
    // must be seated.
    const QStringList classes = lists.first().split(QStringLiteral("\r\n"));
    QSqlQuery seated(sample.db);
    ASSERT_TRUE(seated.exec(QStringLiteral("SELECT \"SS Dept\", COUNT(*) FROM \"Individuals\" "
                                           "WHERE \"SS Dept\" <> '' GROUP BY \"SS Dept\"")));
    int people = 0;
    while (seated.next()) {
        EXPECT_TRUE(classes.contains(seated.value(0).toString())) << seated.value(0).toString().toStdString();
        people += seated.value(1).toInt();
    }
    EXPECT_GT(people, sample.counts.individuals / 2);
    EXPECT_LT(people, sample.counts.individuals * 9 / 10);
}

} // namespace

// The year of gifts: the same people as without it, a gift on Sundays of twelve months, each
// gift's total the sum of its splits, and the accounts list filled with the splits' accounts.
TEST(SampleCongregationTest, AYearOfGiftsKeepsThePeopleAndFillsTheAccountsList)
{
    struct Written {
        QStringList people;
        QStringList months;
        int mismatchedTotals = 0;
        QString accountsList;
        QStringList unlistedAccounts;
    };
    // Writes a 60-family sample with seed 2009, without or with yearOfGifts, and collects what the
    // checks below compare.
    const auto write = [](bool yearOfGifts) {
        SampleOptions options;
        options.yearOfGifts = yearOfGifts;
        const WrittenSample sample(QStringLiteral("sample.year.%1").arg(yearOfGifts), 60, 2009, options);
        EXPECT_TRUE(sample.written) << sample.error.toStdString();
        const auto column = [&sample](const char* sql) { return sample.column(QString::fromLatin1(sql)); };
        Written written;
        written.people = column("SELECT \"First Name\" || ' ' || \"Last Name\" || ' ' || \"Env Num\" "
                                "FROM \"Individuals\" ORDER BY \"Indiv ID Num\"");
        written.months = column("SELECT DISTINCT substr(\"Con Date\", 1, 7) FROM \"ContribRecords\" ORDER BY 1");
        // Counts gifts whose split amounts do not add up to the stored Total. Grouping by Total as
        // well lets HAVING refer to it. A gift with no splits drops out of the inner join and is
        // not counted.
        written.mismatchedTotals =
            column("SELECT g.\"Con ID Num\" FROM \"ContribRecords\" g JOIN \"ContribSplits\" s "
                   "ON s.\"Con ID Num\" = g.\"Con ID Num\" GROUP BY g.\"Con ID Num\", g.\"Total\" "
                   "HAVING SUM(s.\"Amount\") <> g.\"Total\"")
                .size();
        // value(0) gives an empty string if PickLists has no row.
        written.accountsList = column("SELECT \"ContribAccountsPickList\" FROM \"PickLists\"").value(0);
        const QStringList listed = written.accountsList.split(QStringLiteral("\r\n"));
        for (const QString& account : column("SELECT DISTINCT \"Account\" FROM \"ContribSplits\""))
            if (!listed.contains(account))
                written.unlistedAccounts << account;
        return written;
    };
    const Written halfYear = write(false);
    const Written year = write(true);
    // The option must not change the people, compared by name and envelope number in ID order.
    // Without it there are fewer than 12 gift months; with it, July 2008 through June 2009.
    EXPECT_EQ(year.people, halfYear.people);
    EXPECT_LT(halfYear.months.size(), 12);
    EXPECT_NE(year.accountsList, halfYear.accountsList);
    EXPECT_EQ(year.months, (QStringList{"2008-07", "2008-08", "2008-09", "2008-10", "2008-11", "2008-12", "2009-01",
                                        "2009-02", "2009-03", "2009-04", "2009-05", "2009-06"}));
    EXPECT_EQ(year.mismatchedTotals, 0);
    EXPECT_TRUE(year.unlistedAccounts.isEmpty()) << year.unlistedAccounts.join(", ").toStdString();
}

// Every person of a prospect household has one prospect row, with the household status of the
// person row; people of other households have none.
TEST(SampleCongregationTest, ProspectHouseholdsHaveProspectRows)
{
    const WrittenSample sample(QStringLiteral("sample.prospects"), 300);
    ASSERT_TRUE(sample.written) << sample.error.toStdString();
    const SampleCounts& counts = sample.counts;
    const auto scalar = [&sample](const char* sql) { return sample.scalar(QString::fromLatin1(sql)); };
    EXPECT_GT(counts.prospects, 0);
    // The prospect count must equal both the InterestFile rows and the people of families flagged
    // Interest File Family = 1. COALESCE makes a NULL status and an empty one compare equal.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"InterestFile\""), counts.prospects);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Individuals\" i JOIN \"FamilyRecords\" f ON f.\"Family ID Num\" = "
                     "i.\"Family ID Num\" WHERE f.\"Interest File Family\" = 1"),
              counts.prospects);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"InterestFile\" p JOIN \"Individuals\" i ON i.\"Indiv ID Num\" = "
                     "p.\"Indiv ID Num\" WHERE COALESCE(p.\"Family Status\", '') <> COALESCE(i.\"Family Status\", '')"),
              0);
}

// Minor children of school age have at most one school row, at a school of their level.
TEST(SampleCongregationTest, ChildrenOfSchoolAgeHaveSchoolRows)
{
    const WrittenSample sample(QStringLiteral("sample.schools"), 300);
    ASSERT_TRUE(sample.written) << sample.error.toStdString();
    const SampleCounts& counts = sample.counts;
    const auto scalar = [&sample](const char* sql) { return sample.scalar(QString::fromLatin1(sql)); };
    EXPECT_GT(counts.schoolRows, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"ChildRegistry\""), counts.schoolRows);
    // Row count equal to distinct people means no child has two rows. The next two queries find no
    // row for anyone but a Minor Child and no level that differs from its school's. Exactly 5
    // schools are written.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT \"Indiv ID Num\") FROM \"ChildRegistry\""), counts.schoolRows);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"ChildRegistry\" c JOIN \"Individuals\" i ON i.\"Indiv ID Num\" = "
                     "c.\"Indiv ID Num\" WHERE i.\"Family Status\" <> 'Minor Child'"),
              0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"ChildRegistry\" c JOIN \"Schools\" s ON s.\"School Name\" = "
                     "c.\"School Name\" WHERE s.\"Level\" <> c.\"Level\""),
              0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Schools\""), 5);
}
