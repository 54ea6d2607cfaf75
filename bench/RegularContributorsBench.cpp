// The regular-contributor set-up on the 10,000-family sample set, with the people table open as
// contribution entry keeps it: "set all" and "set those who gave in 2009", each beside the plain
// UPDATE statement that does the same on the same SQLite file. Before every run all flags are
// cleared, untimed. Prints setup/plain for both.
#include <benchmark/benchmark.h>

#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "SampleSetFill.h"

#include "contributions/setup/RegularContributors.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "support/DataSetFixture.h"

#include <cstdio>
#include <memory>

using namespace qel::core;
using namespace qel::contributions;

namespace {

// The family count goes through BenchSize, and the closing summary line prints this same figure
// beside the number of people the fill made.
const int kFamilies = BenchSize(10000);
// The from and to dates bound the year used by "set those who gave in 2009". The plain statement
// binds them as ISO strings to BETWEEN, which counts both ends, so gifts dated 2009-01-01 and
// 2009-12-31 are both in.
const QDate kFrom{2009, 1, 1};
const QDate kTo{2009, 12, 31};
// A fixed day, passed to the tool and bound as "Last Update" in the plain statements, so every run
// writes the same date whatever the clock says.
const QDate kToday{2026, 12, 13};

// Built once, on the first call to sample(), and shared by all four benchmarks and the reporter.
// The people table is opened here, before any run, so its opening is never timed.
struct SampleSet {
    qel::test::DataSetFixture set;
    qel::db::Connection connection;
    std::unique_ptr<TDM> dm;
    int people = 0;

    SampleSet()
    {
        // FillSampleSet returns the number of people it made; it is kept for the summary line.
        people = FillSampleSet(set, kFamilies);
        connection.openSqlite(set.dictionaryPath());
        set.makeCurrent();
        dm = std::make_unique<TDM>(connection);
        InstallRecordRules(*dm);
        Program().UserGroup = QStringLiteral("Administrative");
        dm->tbIndivInfo->removeMasterLink();
        dm->tbIndivInfo->setIndexName(QStringLiteral("Last Name and Goes By Order"));
        dm->tbIndivInfo->open();
    }

    // After this every flag is 0, so the plain statements' "IS NULL OR <> 1" matches every person.
    // A "set all" run therefore changes every row, for example all 25,000 people if the fill made
    // that many.
    void clearFlags() { connection.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Contributor\" = 0")); }
};

SampleSet& sample()
{
    static SampleSet s;
    return s;
}

// The flags are cleared with the clock paused, so each timed run starts from the same all-cleared
// table. `changed` keeps the count from the last iteration only, and stays 0 if no iteration ran.
void run(benchmark::State& state, const std::function<int()>& work)
{
    SampleSet& s = sample();
    int changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.clearFlags();
        state.ResumeTiming();
        changed = work();
    }
    state.counters["changed"] = changed;
}

void Setup_SetAll(benchmark::State& state)
{
    run(state, [] {
        // Setting everyone needs no period, so both dates are passed empty.
        return RunRegularContributorSetup(sample().connection, tRegularSetup::SetAll, {}, {}, kToday).Changed;
    });
}

void Plain_SetAll(benchmark::State& state)
{
    run(state, [] {
        return sample()
            .connection
            .exec(QStringLiteral("UPDATE \"Individuals\" SET \"Contributor\" = 1, \"Last Update\" = ? "
                                 "WHERE \"Contributor\" IS NULL OR \"Contributor\" <> 1"),
                  {kToday.toString(Qt::ISODate)})
            .numRowsAffected();
    });
}

void Setup_SetByYear(benchmark::State& state)
{
    run(state, [] {
        return RunRegularContributorSetup(sample().connection, tRegularSetup::SetByPeriod, kFrom, kTo, kToday).Changed;
    });
}

void Plain_SetByYear(benchmark::State& state)
{
    run(state, [] {
        // Because the person is matched through IN on the subquery, someone with several 2009
        // gifts is still updated once and counted once in numRowsAffected.
        return sample()
            .connection
            .exec(QStringLiteral("UPDATE \"Individuals\" SET \"Contributor\" = 1, \"Last Update\" = ? "
                                 "WHERE (\"Contributor\" IS NULL OR \"Contributor\" <> 1) AND \"Indiv ID Num\" IN "
                                 "(SELECT \"Indiv ID Num\" FROM \"ContribRecords\" WHERE \"Con Date\" BETWEEN ? AND ?)"),
                  {kToday.toString(Qt::ISODate), kFrom.toString(Qt::ISODate), kTo.toString(Qt::ISODate)})
            .numRowsAffected();
    });
}

// times_, from RunTimesReporter, is keyed by benchmark name. The console's own table is printed
// first, and the two ratios are printed after it.
class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ratio = [this](const char* setup, const char* plain) {
            const double p = times_[plain];
            // A plain time of 0, as for a benchmark filtered out of the run, gives a ratio of 0
            // instead of a division by zero. For example, 12 ms against 4 ms prints 3.00x.
            return p > 0 ? times_[setup] / p : 0.0;
        };
        std::printf("\n%d people of %d families: set all %.2fx the plain UPDATE, set by 2009's gifts %.2fx\n",
                    sample().people, kFamilies, ratio("Setup_SetAll", "Plain_SetAll"),
                    ratio("Setup_SetByYear", "Plain_SetByYear"));
    }
};

} // namespace

BENCHMARK(Setup_SetAll)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_SetAll)->Unit(benchmark::kMillisecond);
BENCHMARK(Setup_SetByYear)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_SetByYear)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // An offscreen platform is used unless the caller chose one, so the bench runs on a machine
    // with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}
