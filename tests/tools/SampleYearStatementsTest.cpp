// A year of made-up gifts through the statement run: the grand totals of the all-donations list
// and the sum of every giver's detail statement agree to the cent with the splits of the year.

#include "contributions/statements/ContributionRun.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/report/ReportCanvas.h"
#include "sampledata/SampleCongregation.h"
#include "support/DataSetFixture.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

using namespace qel::contributions;

using qel::db::Currency;

TEST(SampleYearStatementsTest, TheStatementsOfAYearAgreeWithItsSplitsToTheCent)
{
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    {
        // This scoped connection is closed inside the block and removed after it, so its handle is
        // gone before the set is opened through qel::db::Connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("year.statements"));
        db.setDatabaseName(set.dictionaryPath());
        SampleCounts counts;
        QString error;
        SampleOptions options;
        options.yearOfGifts = true;
        ASSERT_TRUE(db.open() && WriteSampleCongregation(db, 80, 2009, counts, error, options)) << error.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("year.statements"));
    qel::db::Connection connection;
    set.open(connection);
    connection.declareTables(qel::core::schema::dataSetTables());

    // A stale stored total must not matter.
    connection.exec(QStringLiteral("UPDATE \"ContribRecords\" SET \"Total\" = \"Total\" + 1"));
    // `splits` sums every split's raw amount. `lastMonth` sums only splits on gifts whose Con Date
    // compares at or after '2009-06-01' as text.
    const Currency splits = Currency::fromRaw(
        connection.scalar(QStringLiteral("SELECT SUM(\"Amount\") FROM \"ContribSplits\"")).toLongLong());
    const Currency lastMonth = Currency::fromRaw(
        connection
            .scalar(QStringLiteral("SELECT SUM(s.\"Amount\") FROM \"ContribSplits\" s JOIN \"ContribRecords\" g ON "
                                   "g.\"Con ID Num\" = s.\"Con ID Num\" WHERE g.\"Con Date\" >= '2009-06-01'"))
            .toLongLong());

    StatementRunChoices choices;
    choices.reportDate = QDate(2009, 6, 30);
    // The prior period starts 2008-07-01 and the period is June 2009, so together they cover the
    // twelve months of sample gifts.
    choices.priorStart = QDate(2008, 7, 1);
    choices.periodStart = QDate(2009, 6, 1);
    choices.periodEnd = QDate(2009, 6, 30);
    choices.accounts = {QStringLiteral("Tithe"), QStringLiteral("Church Budget"), QStringLiteral("Building Fund"),
                        QStringLiteral("Local Aid Fund"), QStringLiteral("Youth Fund"), QStringLiteral("Outreach")};
    const auto printed = [&] {
        qel::report::ReportCanvas canvas;
        PrintStatements(canvas, connection, choices, {});
        QStringList all;
        const qel::report::ReportDocument& doc = canvas.document();
        for (int page = 0; page < doc.pageCount(); ++page)
            for (const qel::report::Primitive* item : doc.texts(page))
                all << item->text;
        return all;
    };

    choices.statementType = StatementType::AllDonationsSummary;
    choices.includeNonGivers = true;
    const QStringList list = printed();
    const qsizetype grand = list.indexOf(QStringLiteral("GRAND TOTALS"));
    ASSERT_GE(grand, 0);
    // The three texts after GRAND TOTALS are expected in order: the year minus June, June alone,
    // then the whole year.
    EXPECT_EQ(list.mid(grand + 1, 3), (QStringList{(splits - lastMonth).toCurrencyText(), lastMonth.toCurrencyText(),
                                                   splits.toCurrencyText()}));

    // The detail statements of the whole year, summed giver by giver.
    choices.statementType = StatementType::Detail;
    // Starting the period at the prior start makes each detail statement cover the whole year. The
    // text after each "TOTAL CONTRIBUTED" is then one giver's year total, and the loop adds these
    // up.
    choices.periodStart = choices.priorStart;
    const QStringList detail = printed();
    Currency sum;
    for (qsizetype at = detail.indexOf(QStringLiteral("TOTAL CONTRIBUTED")); at >= 0;
         at = detail.indexOf(QStringLiteral("TOTAL CONTRIBUTED"), at + 1))
        sum += *Currency::parse(detail.at(at + 1));
    EXPECT_EQ(sum, splits);
}
