#pragma once

// The sizes a benchmark works on. The test run sets QEL_BENCH_SMALL and runs every benchmark once
// on a tiny set, so that a crash or a failed check shows there, without the wait of a measuring run.

#include <QtGlobal>

#include <algorithm>

inline bool SmallBenchRun()
{
    static const bool small = qEnvironmentVariableIsSet("QEL_BENCH_SMALL");
    return small;
}

// `full` in a measuring run; a two-hundredth of it, at least 1, in a small run.
inline int BenchSize(int full)
{
    return SmallBenchRun() ? std::max(1, full / 200) : full;
}
