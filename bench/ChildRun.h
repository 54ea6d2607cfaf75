#pragma once

// A benchmark that times a run in a process of its own: this program started again with
// `option run folder` (the child mode of its main), its whole life timed, and one figure the child
// printed read back from its output.

#include "YearOfGiftsSet.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

// Times the child on the set of state.range(0) families and gives the number that `figure` (a
// pattern with one captured number) finds in its output, as a counter `counter` divided by
// `scale`; a child that fails or prints no such figure ends the benchmark with an error.
inline void RunChild(benchmark::State& state, const char* option, const char* run, const QString& figure,
                     const char* counter, double scale = 1.0)
{
    YearOfGiftsSet& set = YearOfGiftsSample(int(state.range(0)));
    double value = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(option), QString::fromLatin1(run), set.folder});
        const bool finished = process.waitForFinished(-1);
        state.PauseTiming();
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QRegularExpressionMatch found = QRegularExpression(figure).match(out);
        if (!finished || process.exitCode() != 0 || !found.hasMatch()) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 %2 did not end well: %3 %4")
                                               .arg(QLatin1String(option), QLatin1String(run), out,
                                                    QString::fromLocal8Bit(process.readAllStandardError()))));
            return;
        }
        value = found.captured(1).toDouble() / scale;
        state.ResumeTiming();
    }
    state.counters[counter] = value;
}
