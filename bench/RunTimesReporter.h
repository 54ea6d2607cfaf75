#pragma once

// A console reporter that also keeps each benchmark's adjusted real time by name, so that a
// benchmark program can print its comparisons when the runs are done.

#include <benchmark/benchmark.h>

#include <QFile>

#include <cstdio>

#include <map>
#include <memory>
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
    // Prints `format` with the time of the run `over` divided by that of `under`, when both ran.
    void printRatio(const std::string& over, const std::string& under, const char* format) const
    {
        const auto top = times_.find(over);
        const auto bottom = times_.find(under);
        if (top != times_.end() && bottom != times_.end() && bottom->second > 0)
            std::printf(format, top->second / bottom->second);
    }

    // The machine's load over the last 1, 5 and 15 minutes, printed beside each figure ("?" unknown).
    static std::string loadAverage()
    {
        QFile file(QStringLiteral("/proc/loadavg"));
        if (!file.open(QIODevice::ReadOnly))
            return "?";
        return file.readAll().split(' ').mid(0, 3).join(' ').toStdString();
    }

    std::map<std::string, double> times_;
};

// One sample set of type `Set` for a program's benchmarks, made on first use by SampleOnce and
// emptied by resetting it before the application ends.
template <class Set>
std::unique_ptr<Set>& SharedSample()
{
    static std::unique_ptr<Set> set;
    return set;
}

template <class Set>
Set& SampleOnce()
{
    std::unique_ptr<Set>& set = SharedSample<Set>();
    if (!set)
        set = std::make_unique<Set>();
    return *set;
}
