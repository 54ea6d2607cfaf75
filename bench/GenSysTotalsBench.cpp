// Gathering a year's totals of the general system reports on the 10,000-family set with a year of
// gifts, beside the plain grouped SUM over the same splits that it builds on. Goal: the gathering
// within 2 times the plain statement.
#include "contributions/reports/GenSysTotals.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "SampleSetFill.h"

#include <QSqlQuery>

#include <cstdio>
#include <memory>

using namespace qel::contributions;

namespace {

const int Families = BenchSize(10000);
// The sample's year of gifts runs from July 2008 to June 2009: June is the report period, the
// eleven months before it the prior activity.
const QDate PriorStart(2008, 7, 1);
const QDate PeriodStart(2009, 6, 1);
const QDate PeriodEnd(2009, 6, 30);

struct YearOfGiftsSet {
    qel::test::DataSetFixture set;
    qel::db::Connection connection;
    QStringList accounts;

    YearOfGiftsSet()
    {
        SampleOptions options;
        options.yearOfGifts = true;
        FillSampleSet(set, Families, options);
        connection.openSqlite(set.dictionaryPath());
        connection.declareTables(qel::core::schema::dataSetTables());
        accounts = connection.scalar(QStringLiteral("SELECT \"ContribAccountsPickList\" FROM \"PickLists\""))
                       .toString()
                       .split(QStringLiteral("\r\n"));
    }
};

YearOfGiftsSet& sample()
{
    static const std::unique_ptr<YearOfGiftsSet> set = std::make_unique<YearOfGiftsSet>();
    return *set;
}

void BM_GatherGenSysTotals(benchmark::State& state)
{
    YearOfGiftsSet& s = sample();
    for (auto _ : state) {
        const tGenSysTotals totals = GatherGenSysTotals(s.connection, s.accounts, PriorStart, PeriodStart, PeriodEnd);
        benchmark::DoNotOptimize(totals.PriorTotal);
    }
}

void BM_PlainGroupedSum(benchmark::State& state)
{
    YearOfGiftsSet& s = sample();
    for (auto _ : state) {
        QSqlQuery sums = s.connection.exec(
            QStringLiteral("SELECT s.\"Account\", SUM(s.\"Amount\") FROM \"ContribSplits\" s "
                           "JOIN \"ContribRecords\" r ON r.\"Con ID Num\" = s.\"Con ID Num\" "
                           "WHERE r.\"Con Date\" >= ? AND r.\"Con Date\" <= ? GROUP BY s.\"Account\""),
            {PriorStart.toString(Qt::ISODate), PeriodEnd.toString(Qt::ISODate)});
        qint64 rows = 0;
        while (sums.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

BENCHMARK(BM_PlainGroupedSum)->Unit(benchmark::kMillisecond)->MinTime(SmallBenchRun() ? 0.01 : 2.0);
BENCHMARK(BM_GatherGenSysTotals)->Unit(benchmark::kMillisecond)->MinTime(SmallBenchRun() ? 0.01 : 2.0);

// Prints the gathering's time against the plain statement's.
class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        RunTimesReporter::Finalize();
        const auto plain = times_.find("BM_PlainGroupedSum/min_time:2.000");
        const auto gather = times_.find("BM_GatherGenSysTotals/min_time:2.000");
        if (plain != times_.end() && gather != times_.end() && plain->second > 0)
            std::printf("general system totals: %.2f times the plain grouped SUM (goal: at most 2)\n",
                        gather->second / plain->second);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}
