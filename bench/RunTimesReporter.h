#pragma once

// A console reporter that also keeps each benchmark's adjusted real time by name, so that a
// benchmark program can print its comparisons when the runs are done.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <map>
#include <string>
#include <vector>

class RunTimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

protected:
    std::map<std::string, double> times_;
};

// The main of a benchmark program whose benchmarks show windows (offscreen): runs them with
// `reporter`, which prints its comparisons at the end.
inline int RunWidgetBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
