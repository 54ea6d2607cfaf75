#pragma once

// The main of a benchmark program whose benchmarks show windows: an offscreen application unless
// a platform is named.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

// Runs the benchmarks with `reporter` (the console's when none is given), then `beforeExit` while
// the application still stands (to let go of sample sets and windows whose connections need it).
inline int RunWidgetBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr,
                               const std::function<void()>& beforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}
