// The orphan checks on the 10,000-family sample set with orphans added (people of households that
// do not exist, households without people), each beside the plain anti-join that reads the same
// rows, and the "Re-index all" and "Pack all" runs of the data-file utilities over all thirty rows.
// Prints check/plain per pair (goal: within 1.5 times) and the two global runs' times.
#include <benchmark/benchmark.h>

#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "SampleSetFill.h"

#include "core/data/TDM.h"
#include "core/schema/SchemaCatalogue.h"
#include "maintenance/datafiles/DataFileRows.h"
#include "maintenance/orphans/OrphanChecks.h"
#include "platform/db/Connection.h"
#include "support/DataSetFixture.h"

#include <QSqlQuery>

#include <cstdio>

namespace {

const int kFamilies = BenchSize(10000);
const int kOrphans = BenchSize(250); // of each kind

// Adds orphans of two kinds to the filled set. People whose ID is a multiple of people / kOrphans
// get their family number shifted up by 1,000,000. With 25,000 people the step is 100, so IDs 100,
// 200, ... up to 25,000 are moved: 250 people. Then kOrphans family rows are inserted with only a
// name, and no person points at them.
struct SampleSet : OpenSampleSet {
    SampleSet() : OpenSampleSet(kFamilies)
    {
        set.makeCurrent();
        connection.declareTables(qel::core::schema::dataSetTables());
        connection.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Family ID Num\" = \"Family ID Num\" + 1000000 "
                                       "WHERE \"Indiv ID Num\" % %1 = 0")
                            .arg(people / kOrphans));
        for (int i = 0; i < kOrphans; ++i)
            connection.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\") VALUES (?)"),
                            {QStringLiteral("Empty %1").arg(i)});
    }
};

// The function-local static builds the set once, on first call, and all benchmarks share it with
// its orphans already in place.
SampleSet& sample()
{
    static SampleSet s;
    return s;
}

// The plain anti-join: the same rows, in the same order, read whole.
int plain(const char* sql)
{
    QSqlQuery rows = sample().connection.exec(QString::fromLatin1(sql));
    int n = 0;
    while (rows.next())
        n += rows.value(0).toString().size() > 0 ? 1 : 0;
    return n;
}

void Check_OrphanedNames(benchmark::State& state)
{
    sample(); // made outside the timed loop
    for (auto _ : state)
        benchmark::DoNotOptimize(qel::maintenance::OrphanedNames(sample().connection).size());
}

void Plain_OrphanedNames(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plain("SELECT i.\"Last Name\", i.\"First Name\", i.\"Indiv ID Num\", i.\"Family ID Num\" "
                                       "FROM \"Individuals\" i WHERE NOT EXISTS (SELECT 1 FROM \"FamilyRecords\" f "
                                       "WHERE f.\"Family ID Num\" = i.\"Family ID Num\") ORDER BY i.\"Indiv ID Num\""));
}

void Check_FamiliesWithoutIndividuals(benchmark::State& state)
{
    // No sample() call here: the set was already built by Check_OrphanedNames, which is registered
    // first.
    for (auto _ : state) {
        benchmark::DoNotOptimize(qel::maintenance::FamiliesWithoutIndividuals(sample().connection).size());
    }
}

void Plain_FamiliesWithoutIndividuals(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plain("SELECT f.\"Family Name\", f.\"Family ID Num\" FROM \"FamilyRecords\" f "
                                       "WHERE NOT EXISTS (SELECT 1 FROM \"Individuals\" i "
                                       "WHERE i.\"Family ID Num\" = f.\"Family ID Num\") "
                                       "ORDER BY f.\"Family Name\" COLLATE QEL_FOLD, f.\"Family ID Num\""));
}

void Global_ReindexAll(benchmark::State& state)
{
    // The TDM is built once, outside the loop; each iteration walks every data-file row from 0 to
    // DataFileRowCount - 1.
    qel::core::TDM dm(sample().connection);
    for (auto _ : state)
        for (int row = 0; row < qel::maintenance::DataFileRowCount; ++row)
            qel::maintenance::ReindexDataFileRow(dm, row);
}

void Global_PackAll(benchmark::State& state)
{
    qel::core::TDM dm(sample().connection);
    // The pack result goes to DoNotOptimize so the call's value is used.
    for (auto _ : state)
        for (int row = 0; row < qel::maintenance::DataFileRowCount; ++row)
            benchmark::DoNotOptimize(qel::maintenance::PackDataFileRow(dm, row));
}

// Reads the per-benchmark times that RunTimesReporter collected in times_, keyed by benchmark
// name.
class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // sample() here builds the set if no benchmark has yet, for example when a filter skipped
        // them all.
        std::printf("\n%d people of %d families, %d orphans of each kind:\n", sample().people, kFamilies, kOrphans);
        for (const char* name : {"OrphanedNames", "FamiliesWithoutIndividuals"}) {
            // operator[] yields 0 for a name that did not run; a pair is printed only when its
            // plain time is above zero, which avoids dividing by zero.
            const double check = times_[std::string("Check_") + name];
            const double plainTime = times_[std::string("Plain_") + name];
            if (plainTime > 0)
                std::printf("  %-28s %8.1f ms the check, %8.1f ms plain anti-join: %.2fx\n", name, check, plainTime,
                            check / plainTime);
        }
        for (const char* name : {"Global_ReindexAll", "Global_PackAll"})
            std::printf("  %-28s %8.1f ms\n", name, times_[name]);
    }
};

} // namespace

// Registration order is run order. Check_OrphanedNames comes first, so its untimed sample() call
// builds the set before any later benchmark reads it.
BENCHMARK(Check_OrphanedNames)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_OrphanedNames)->Unit(benchmark::kMillisecond);
BENCHMARK(Check_FamiliesWithoutIndividuals)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_FamiliesWithoutIndividuals)->Unit(benchmark::kMillisecond);
BENCHMARK(Global_ReindexAll)->Unit(benchmark::kMillisecond);
BENCHMARK(Global_PackAll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}
