#include "members/records/RecordFieldRules.h"
#include "sampledata/SampleCongregation.h"
#include "support/DataSetFixture.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

constexpr int kFamilies = 150;

struct Household {
    QString familyName;
    QString head;      // "Last Name" of rank 1
    QString headFirst; // "First Name" of rank 1
    QString wifeFirst; // "First Name" of rank 2 when that person is the wife, else empty
};

// Writes a sample congregation into a fresh set and reads back each family with its first two people.
QList<Household> sampleHouseholds(std::uint32_t seed)
{
    qel::test::DataSetFixture set;
    EXPECT_TRUE(set.isValid()) << set.error().toStdString();
    const QString connection = QStringLiteral("sample.%1").arg(seed);
    QList<Household> households;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(set.dictionaryPath());
        SampleCounts counts;
        QString error;
        EXPECT_TRUE(db.open() && WriteSampleCongregation(db, kFamilies, seed, counts, error)) << error.toStdString();
        EXPECT_EQ(counts.families, kFamilies);
        QSqlQuery q(db);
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
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return households;
}

TEST(SampleCongregationTest, FamilyNamesAreWrittenLastCommaFirstAndSpouse)
{
    const QList<Household> households = sampleHouseholds(2009);
    ASSERT_EQ(households.size(), kFamilies);
    int couples = 0;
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
    EXPECT_EQ(names(sampleHouseholds(7)), first);
    EXPECT_NE(names(sampleHouseholds(8)), first);
}

TEST(SampleCongregationTest, AFewPerCentOfTheFamiliesHaveArchivedPeopleAndLoggedMoves)
{
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    const QString connection = QStringLiteral("sample.clerk");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(set.dictionaryPath());
        SampleCounts counts;
        QString error;
        ASSERT_TRUE(db.open() && WriteSampleCongregation(db, 1000, 2009, counts, error)) << error.toStdString();
        for (const auto& [table, written] : {std::pair{"Archive", counts.archived}, {"AddressChanges", counts.addressChanges}}) {
            EXPECT_GT(written, 1000 / 100) << table;
            EXPECT_LT(written, 1000 / 15) << table;
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table))));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), written) << table;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

TEST(SampleCongregationTest, MostPeopleSitInAClassOfTheSundaySchoolList)
{
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    const QString connection = QStringLiteral("sample.ss");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(set.dictionaryPath());
        SampleCounts counts;
        QString error;
        ASSERT_TRUE(db.open() && WriteSampleCongregation(db, 300, 2009, counts, error)) << error.toStdString();
        QSqlQuery list(db);
        ASSERT_TRUE(list.exec(QStringLiteral("SELECT \"SSPickList\" FROM \"PickLists\"")) && list.next());
        const QStringList classes = list.value(0).toString().split(QStringLiteral("\r\n"));
        QSqlQuery seated(db);
        ASSERT_TRUE(seated.exec(QStringLiteral("SELECT \"SS Dept\", COUNT(*) FROM \"Individuals\" "
                                               "WHERE \"SS Dept\" <> '' GROUP BY \"SS Dept\"")));
        int people = 0;
        while (seated.next()) {
            EXPECT_TRUE(classes.contains(seated.value(0).toString())) << seated.value(0).toString().toStdString();
            people += seated.value(1).toInt();
        }
        EXPECT_GT(people, counts.individuals / 2);
        EXPECT_LT(people, counts.individuals * 9 / 10);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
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
    const auto write = [](bool yearOfGifts) {
        qel::test::DataSetFixture set;
        EXPECT_TRUE(set.isValid()) << set.error().toStdString();
        const QString connection = QStringLiteral("sample.year.%1").arg(yearOfGifts);
        Written written;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(set.dictionaryPath());
            SampleCounts counts;
            QString error;
            SampleOptions options;
            options.yearOfGifts = yearOfGifts;
            EXPECT_TRUE(db.open() && WriteSampleCongregation(db, 60, 2009, counts, error, options)) << error.toStdString();
            const auto column = [&db](const char* sql) {
                QSqlQuery q(db);
                EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().text().toStdString();
                QStringList values;
                while (q.next())
                    values << q.value(0).toString();
                return values;
            };
            written.people = column("SELECT \"First Name\" || ' ' || \"Last Name\" || ' ' || \"Env Num\" FROM \"Individuals\" "
                                    "ORDER BY \"Indiv ID Num\"");
            written.months = column("SELECT DISTINCT substr(\"Con Date\", 1, 7) FROM \"ContribRecords\" ORDER BY 1");
            written.mismatchedTotals =
                column("SELECT g.\"Con ID Num\" FROM \"ContribRecords\" g JOIN \"ContribSplits\" s "
                       "ON s.\"Con ID Num\" = g.\"Con ID Num\" GROUP BY g.\"Con ID Num\", g.\"Total\" "
                       "HAVING SUM(s.\"Amount\") <> g.\"Total\"")
                    .size();
            written.accountsList = column("SELECT \"ContribAccountsPickList\" FROM \"PickLists\"").value(0);
            const QStringList listed = written.accountsList.split(QStringLiteral("\r\n"));
            for (const QString& account : column("SELECT DISTINCT \"Account\" FROM \"ContribSplits\""))
                if (!listed.contains(account))
                    written.unlistedAccounts << account;
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return written;
    };
    const Written halfYear = write(false);
    const Written year = write(true);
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
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    const QString connection = QStringLiteral("sample.prospects");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(set.dictionaryPath());
        SampleCounts counts;
        QString error;
        ASSERT_TRUE(db.open() && WriteSampleCongregation(db, 300, 2009, counts, error)) << error.toStdString();
        const auto scalar = [&db](const char* sql) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QLatin1String(sql)) && q.next()) << sql;
            return q.value(0).toInt();
        };
        EXPECT_GT(counts.prospects, 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"InterestFile\""), counts.prospects);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Individuals\" i JOIN \"FamilyRecords\" f ON f.\"Family ID Num\" = "
                         "i.\"Family ID Num\" WHERE f.\"Interest File Family\" = 1"),
                  counts.prospects);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"InterestFile\" p JOIN \"Individuals\" i ON i.\"Indiv ID Num\" = "
                         "p.\"Indiv ID Num\" WHERE COALESCE(p.\"Family Status\", '') <> COALESCE(i.\"Family Status\", '')"),
                  0);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Minor children of school age have at most one school row, at a school of their level.
TEST(SampleCongregationTest, ChildrenOfSchoolAgeHaveSchoolRows)
{
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    const QString connection = QStringLiteral("sample.schools");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(set.dictionaryPath());
        SampleCounts counts;
        QString error;
        ASSERT_TRUE(db.open() && WriteSampleCongregation(db, 300, 2009, counts, error)) << error.toStdString();
        const auto scalar = [&db](const char* sql) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QLatin1String(sql)) && q.next()) << sql;
            return q.value(0).toInt();
        };
        EXPECT_GT(counts.schoolRows, 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"ChildRegistry\""), counts.schoolRows);
        EXPECT_EQ(scalar("SELECT COUNT(DISTINCT \"Indiv ID Num\") FROM \"ChildRegistry\""), counts.schoolRows);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"ChildRegistry\" c JOIN \"Individuals\" i ON i.\"Indiv ID Num\" = "
                         "c.\"Indiv ID Num\" WHERE i.\"Family Status\" <> 'Minor Child'"),
                  0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"ChildRegistry\" c JOIN \"Schools\" s ON s.\"School Name\" = "
                         "c.\"School Name\" WHERE s.\"Level\" <> c.\"Level\""),
                  0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Schools\""), 5);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
