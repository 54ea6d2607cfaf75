// The bulk changes of the Utilities windows on a 10,000-family sample set, each beside the plain
// UPDATE that does the same: "Uncheck all" of "Get Newsletter", the member household set-up
// matched to the directory field, and one office replaced by another. Each change is timed as a
// user waits for it: the count for the question, then the change in one transaction. Every run
// starts from rows that all need the change. Prints change/plain per pair (goal: within 1.5 times).
#include <benchmark/benchmark.h>

#include "RunBulkChange.h"
#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "SampleSetFill.h"

#include "maintenance/frame/BulkChange.h"
#include "platform/db/Connection.h"
#include "support/DataSetFixture.h"

#include <cstdio>

using qel::db::Filter;
using qel::db::Op;
using qel::maintenance::BulkChange;

namespace {

const int kFamilies = BenchSize(10000);

struct SampleSet : OpenSampleSet {
    SampleSet() : OpenSampleSet(kFamilies) {}
    void exec(const char* sql) { connection.exec(QString::fromLatin1(sql)); }
};

SampleSet& sample()
{
    static SampleSet s;
    return s;
}

// Every person on the newsletter, so that each run unchecks them all.
void newsletterForAll(benchmark::State& state)
{
    state.PauseTiming();
    sample().exec("UPDATE \"Individuals\" SET \"Get Newsletter\" = 1");
    state.ResumeTiming();
}

void Change_UncheckNewsletter(benchmark::State& state)
{
    for (auto _ : state) {
        newsletterForAll(state);
        BulkChange change(sample().connection);
        change.update(QStringLiteral("Individuals"), Filter::where(QStringLiteral("Get Newsletter"), Op::Equal, true),
                      {{QStringLiteral("Get Newsletter"), false}});
        RunBulkChange(change);
    }
}

void Plain_UncheckNewsletter(benchmark::State& state)
{
    for (auto _ : state) {
        newsletterForAll(state);
        sample().exec("UPDATE \"Individuals\" SET \"Get Newsletter\" = 0, \"Last Update\" = '2009-01-01' "
                      "WHERE \"Get Newsletter\" = 1");
    }
}

// Every household the opposite of its directory field.
void householdsAmiss(benchmark::State& state)
{
    state.PauseTiming();
    sample().exec("UPDATE \"FamilyRecords\" SET \"Member Household\" = 1 - COALESCE(\"Include Family in Directory\", 0)");
    state.ResumeTiming();
}

void Change_MemberHousehold(benchmark::State& state)
{
    const QString household = QStringLiteral("Member Household");
    const QString directory = QStringLiteral("Include Family in Directory");
    for (auto _ : state) {
        householdsAmiss(state);
        BulkChange change(sample().connection);
        change.update(QStringLiteral("FamilyRecords"), Filter::where(directory, Op::Equal, true), {{household, true}});
        change.update(QStringLiteral("FamilyRecords"), Filter::where(directory, Op::NotEqual, true), {{household, false}});
        RunBulkChange(change);
    }
}

void Plain_MemberHousehold(benchmark::State& state)
{
    for (auto _ : state) {
        householdsAmiss(state);
        sample().exec("UPDATE \"FamilyRecords\" SET \"Member Household\" = COALESCE(\"Include Family in Directory\", 0)");
    }
}

// "Deacon" held by its share of the people again.
void deaconsBack(benchmark::State& state)
{
    state.PauseTiming();
    sample().exec("UPDATE \"Offices\" SET \"Office\" = 'Deacon' WHERE \"Office\" = 'Elder'");
    state.ResumeTiming();
}

void Change_ReplaceOffice(benchmark::State& state)
{
    const QString office = QStringLiteral("Office");
    for (auto _ : state) {
        deaconsBack(state);
        BulkChange change(sample().connection);
        change.update(QStringLiteral("Offices"), Filter::where(office, Op::Equal, QStringLiteral("Deacon")),
                      {{office, QStringLiteral("Elder")}});
        RunBulkChange(change);
    }
}

void Plain_ReplaceOffice(benchmark::State& state)
{
    for (auto _ : state) {
        deaconsBack(state);
        sample().exec("UPDATE \"Offices\" SET \"Office\" = 'Elder' WHERE \"Office\" = 'Deacon'");
    }
}

class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%d people of %d families:\n", sample().people, kFamilies);
        for (const char* name : {"UncheckNewsletter", "MemberHousehold", "ReplaceOffice"}) {
            const double change = times_[std::string("Change_") + name];
            const double plain = times_[std::string("Plain_") + name];
            if (plain > 0)
                std::printf("  %-18s %8.1f ms with its count and question, %8.1f ms plain UPDATE: %.2fx\n", name,
                            change, plain, change / plain);
        }
    }
};

} // namespace

BENCHMARK(Change_UncheckNewsletter)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_UncheckNewsletter)->Unit(benchmark::kMillisecond);
BENCHMARK(Change_MemberHousehold)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_MemberHousehold)->Unit(benchmark::kMillisecond);
BENCHMARK(Change_ReplaceOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_ReplaceOffice)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}
