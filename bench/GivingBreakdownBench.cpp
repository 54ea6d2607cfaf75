// The giving breakdown of a year of gifts on the 10,000-family sample set: the gift lines read,
// counted into ten ranges and the totals written, against one plain SELECT of the same gift lines.
// Goal: the breakdown within 2 times the plain SELECT.
#include "contributions/breakdown/GivingRanges.h"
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

const QDate YearStart(2008, 7, 1);
const QDate YearEnd(2009, 6, 30);

struct YearOfGiftsSet {
    qel::test::DataSetFixture set;
    qel::db::Connection connection;

    YearOfGiftsSet()
    {
        SampleOptions options;
        options.yearOfGifts = true;
        FillSampleSet(set, BenchSize(10000), options);
        connection.openSqlite(set.dictionaryPath());
        connection.declareTables(qel::core::schema::dataSetTables());
        // The table is emptied first, so the ten ranges inserted below are the only ones
        // ReadGivingRanges finds. Each range is 500000 wide and ends 100 below the next start:
        // range 0 runs from 0 to 499900, and range 9 runs from 4500000 to 4999900.
        connection.exec(QStringLiteral("DELETE FROM \"GivingBreakdown\""));
        for (int range = 0; range < 10; ++range)
            connection.exec(QStringLiteral("INSERT INTO \"GivingBreakdown\" (\"FromVal\", \"ToVal\") VALUES (?, ?)"),
                            {qlonglong(range) * 500000, qlonglong(range) * 500000 + 499900});
    }
};

YearOfGiftsSet& sample()
{
    // The set is built once and shared by both benchmarks, so neither one's timing includes
    // filling it.
    return SampleOnce<YearOfGiftsSet>();
}

void BM_PlainSelect(benchmark::State& state)
{
    YearOfGiftsSet& s = sample();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q = s.connection.exec(
            QStringLiteral("SELECT i.\"Goes By\", i.\"Last Name\", sp.\"Amount\", sp.\"Account\" FROM \"ContribSplits\" sp "
                           "JOIN \"ContribRecords\" r ON r.\"Con ID Num\" = sp.\"Con ID Num\" "
                           "JOIN \"Individuals\" i ON i.\"Indiv ID Num\" = r.\"Indiv ID Num\" "
                           "WHERE r.\"Con Date\" >= ? AND r.\"Con Date\" <= ? ORDER BY i.\"Last Name\", i.\"First Name\""),
            {YearStart.toString(Qt::ISODate), YearEnd.toString(Qt::ISODate)});
        // The count is reset in each iteration so that the counter reports the lines of one pass,
        // not the sum over all three.
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["lines"] = rows;
}

void BM_Breakdown(benchmark::State& state)
{
    YearOfGiftsSet& s = sample();
    int rows = 0;
    for (auto _ : state) {
        // The ranges are read again in each iteration, so every timed pass covers the whole read,
        // count and write that the breakdown does.
        std::vector<GivingRange> ranges = ReadGivingRanges(s.connection);
        const std::vector<GiftLine> lines = BreakdownGiftLines(s.connection, YearStart, YearEnd, std::nullopt);
        GetNumericSummary(ranges, lines);
        WriteRangeTotals(s.connection, ranges);
        // This should match the plain SELECT's "lines" counter when both read the same year's
        // splits.
        rows = int(lines.size());
    }
    state.counters["lines"] = rows;
}

// Both benchmarks run a fixed three iterations, and that count becomes part of their reported
// names.
BENCHMARK(BM_PlainSelect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Breakdown)->Unit(benchmark::kMillisecond)->Iterations(3);

class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        RunTimesReporter::Finalize();
        // These names must carry the "/iterations:3" suffix that the registrations above produce,
        // or the ratio finds no times.
        printRatio("BM_Breakdown/iterations:3", "BM_PlainSelect/iterations:3",
                   "the breakdown takes %.2f times the plain SELECT (goal: at most 2)\n");
    }
};

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    // The lambda resets the shared sample, releasing the filled set and its connection.
    return RunWidgetBenchmarks(argc, argv, &reporter, [] { SharedSample<YearOfGiftsSet>().reset(); });
}
