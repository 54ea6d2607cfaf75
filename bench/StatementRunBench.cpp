// Detail, summary and year-to-date statements and pledge statement #4 of every giver of a sample set with a
// year of gifts, at 1,000 and 10,000 families, to a PDF file and to the recorded document. Reports
// the time per giver, the pages and the peak resident memory of the process after each run. Goals:
// the time per giver at 10,000 families within 1.5 times that at 1,000; the 10,000-family detail
// run to PDF under 90 seconds; the pledge statement #4 run (a summary for givers without a pledge)
// within 1.5 times the detail run's time at 10,000 families; the peak resident memory of the PDF runs under 250 MB whatever the number of givers
// (the PDF runs come first, so the peak they report is their own; a recorded document holds its
// pages and grows with them).
// The year-to-date statement (type 3) and pledge statement #4 also run beside a plain program doing
// the same work with Qt SQL and QPdfWriter (PlainStatementLoop.h); goal: within 1.1 times it.
// The sets: YearOfGiftsSet.h (QEL_STATEMENT_SET names a set made once with `sampledata --families
// 10000 --year-of-gifts <folder>` for the 10,000-family runs in place of a fresh fill).
#include "BenchStatementChoices.h"
#include "contributions/statements/ContributionRun.h"
#include "PlainStatementLoop.h"
#include "platform/report/PageBufferHeap.h"
#include "RunTimesReporter.h"
#include "YearOfGiftsSet.h"
#include "support/TempFolder.h"

#include <sys/resource.h>

#include <cstdio>
#include <map>

using namespace qel::contributions;

namespace {

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The whole year as the current period (detail), or June after a prior period from July (summary,
// pledge statements).
StatementRunChoices choicesOf(int type, const QStringList& accounts)
{
    return BenchStatementChoices(type, accounts, type == 0 ? QDate(2008, 7, 1) : QDate(2009, 6, 1));
}

void runStatements(benchmark::State& state, qel::report::Destination destination)
{
    YearOfGiftsSet& sample = YearOfGiftsSample(int(state.range(0)));
    const StatementRunChoices choices = choicesOf(int(state.range(1)), sample.accounts);
    qel::test::TempFolder folder;
    qel::report::RunOptions options;
    options.destination = destination;
    options.filePath = folder.file(QStringLiteral("statements.pdf"));
    options.streamPages = true;
    int givers = 0;
    int pages = 0;
    for (auto _ : state) {
        qel::report::ReportRun report(options);
        const StatementRunDelivery delivery = RunContributionStatements(sample.connection, choices, report, {});
        if (delivery.report.outcome != qel::report::RunOutcome::Delivered)
            state.SkipWithError("the run was not delivered");
        givers = delivery.run.statements;
        pages = delivery.report.pages;
    }
    state.counters["givers"] = givers;
    state.counters["pages"] = pages;
    state.counters["ms/giver"] = benchmark::Counter(double(givers) * state.iterations() / 1000.0,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peakMB"] = peakResidentMB();
}

void BM_StatementsToPdf(benchmark::State& state)
{
    runStatements(state, qel::report::Destination::PdfFile);
}
void BM_StatementsToDocument(benchmark::State& state)
{
    runStatements(state, qel::report::Destination::Document);
}
void BM_PlainStatementsToPdf(benchmark::State& state)
{
    YearOfGiftsSet& sample = YearOfGiftsSample(int(state.range(0)));
    const StatementRunChoices choices = choicesOf(int(state.range(1)), sample.accounts);
    const PlainStatementRun run{int(choices.statementType), choices.priorStart, choices.periodStart, choices.periodEnd,
                                choices.reportDate,    choices.accounts,   choices.returnAddress};
    qel::test::TempFolder folder;
    // The run sets this for its PDF pages; without it the plain loop's time would depend on
    // whether a run came before it in the same process.
    qel::report::KeepPageBuffersInHeap();
    int givers = 0;
    for (auto _ : state)
        givers = RunPlainStatements(sample.connection.database(), run, folder.file(QStringLiteral("plain.pdf")));
    state.counters["givers"] = givers;
    state.counters["ms/giver"] = benchmark::Counter(double(givers) * state.iterations() / 1000.0,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arguments: families, statement type (0 detail, 1 summary, 3 year-to-date, 8 pledge statement #4).
BENCHMARK(BM_StatementsToPdf)->ArgsProduct({{1000, 10000}, {0, 1, 3, 8}})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PlainStatementsToPdf)->ArgsProduct({{1000, 10000}, {3, 8}})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StatementsToDocument)->ArgsProduct({{1000, 10000}, {0, 1, 3, 8}})->Unit(benchmark::kSecond)->Iterations(1);

// Prints the time per giver at 10,000 families against that at 1,000.
class PerGiverReporter : public RunTimesReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (const auto found = run.counters.find("givers"); found != run.counters.end() && found->second.value > 0)
                perGiver_[run.benchmark_name()] = run.GetAdjustedRealTime() / found->second.value;
            runTime_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        RunTimesReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        RunTimesReporter::Finalize();
        for (const char* name : {"BM_StatementsToPdf", "BM_StatementsToDocument"})
            for (const char* type : {"0", "1", "3", "8"}) {
                const auto small = perGiver_.find(std::string(name) + "/1000/" + type + "/iterations:1");
                const auto large = perGiver_.find(std::string(name) + "/10000/" + type + "/iterations:1");
                if (small != perGiver_.end() && large != perGiver_.end() && small->second > 0)
                    std::printf("%s type %s: time per giver at 10,000 families is %.2f times that at 1,000\n", name,
                                type, large->second / small->second);
            }
        for (const char* name : {"BM_StatementsToPdf", "BM_StatementsToDocument"}) {
            const auto detail = runTime_.find(std::string(name) + "/10000/0/iterations:1");
            const auto pledge = runTime_.find(std::string(name) + "/10000/8/iterations:1");
            if (detail != runTime_.end() && pledge != runTime_.end() && detail->second > 0)
                std::printf("%s: pledge statement #4 at 10,000 families takes %.2f times the detail run\n", name,
                            pledge->second / detail->second);
        }
        for (const char* families : {"1000", "10000"})
            for (const char* type : {"3", "8"}) {
                const std::string args = std::string("/") + families + "/" + type + "/iterations:1";
                const auto run = runTime_.find("BM_StatementsToPdf" + args);
                const auto plain = runTime_.find("BM_PlainStatementsToPdf" + args);
                if (run != runTime_.end() && plain != runTime_.end() && plain->second > 0)
                    std::printf("type %s at %s families: %.3f s against %.3f s of the plain loop, %.2f times "
                                "(goal: at most 1.1)\n",
                                type, families, run->second, plain->second, run->second / plain->second);
            }
    }

private:
    std::map<std::string, double> perGiver_;
    std::map<std::string, double> runTime_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PerGiverReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    YearOfGiftsSets().clear();
    return 0;
}
