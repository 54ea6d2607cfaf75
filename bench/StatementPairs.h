#pragma once

// The statement runs a user waits for, each beside the plain loop run the same way, in pairs: at
// 2,500, 10,000 and 20,000 families, five pairs a size (one in the test run's small runs), the
// user's road first, then the plain loop, in turn, so that a machine whose speed drifts moves both
// alike. The reporter prints each pair's ratio with the load average at its end, and per size the
// least, middle and greatest ratio against the goal (1.1 unless given).

#include "BenchSize.h"
#include "RunTimesReporter.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

constexpr int StatementPairFamilies[] = {2500, 10000, 20000};

// With `manualTime`, each run gives its own time (SetIterationTime), as one measured in a process
// of its own does.
inline void RegisterStatementPairs(const char* road, void (*roadRun)(benchmark::State&), const char* plain,
                                   void (*plainRun)(benchmark::State&), bool manualTime = false)
{
    const int pairs = SmallBenchRun() ? 1 : 5;
    for (const int families : StatementPairFamilies)
        for (int pair = 0; pair < pairs; ++pair)
            for (const auto& [name, run] : {std::pair{road, roadRun}, std::pair{plain, plainRun}}) {
                benchmark::internal::Benchmark* registered
                    = benchmark::RegisterBenchmark(name, run)->Arg(families)->Iterations(1)->Unit(benchmark::kSecond);
                if (manualTime)
                    registered->UseManualTime();
                else
                    registered->UseRealTime();
            }
}

// Runs come in the order registered: each plain run ends the pair its road's run began.
class StatementPairsReporter : public RunTimesReporter {
public:
    // The labels of the two sides, and the name the plain loop's benchmark was registered under.
    StatementPairsReporter(const char* road, const char* plain, std::string plainName, double goal = 1.1)
        : road_(road), plain_(plain), plainName_(std::move(plainName)), goal_(goal)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // "BM_Window/2500/iterations:1/real_time"
            const std::string name = run.benchmark_name();
            const int families = std::stoi(name.substr(name.find('/') + 1));
            if (name.rfind(plainName_ + '/', 0) != 0) {
                pairs_.push_back({families, run.GetAdjustedRealTime()});
            } else if (!pairs_.empty() && pairs_.back().plain < 0) {
                pairs_.back().plain = run.GetAdjustedRealTime();
                pairs_.back().load = loadAverage();
            }
        }
        RunTimesReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        RunTimesReporter::Finalize();
        std::printf("\n%s / %s, pair by pair (load average at the pair's end):\n", road_, plain_);
        for (const int families : StatementPairFamilies) {
            std::vector<double> ratios;
            for (const Pair& pair : pairs_)
                if (pair.families == families && pair.road > 0 && pair.plain > 0) {
                    ratios.push_back(pair.road / pair.plain);
                    std::printf("  %6d families: %8.3f s against %8.3f s: %.2fx  (load %s)\n", families, pair.road,
                                pair.plain, ratios.back(), pair.load.c_str());
                }
            if (ratios.empty())
                continue;
            std::sort(ratios.begin(), ratios.end());
            std::printf("  %6d families: %.2fx / %.2fx / %.2fx (least / median / greatest of %zu; goal: at most %.1f)\n",
                        families, ratios.front(), ratios[ratios.size() / 2], ratios.back(), ratios.size(), goal_);
        }
    }

private:
    struct Pair {
        int families = 0;
        double road = -1;
        double plain = -1;
        std::string load;
    };

    const char* road_;
    const char* plain_;
    std::string plainName_;
    double goal_;
    std::vector<Pair> pairs_;
};
