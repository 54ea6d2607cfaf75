// The automatic backup at exit of the 10,000-family sample set with a year of gifts: the whole
// archive as the closing program writes it (consistent copy of the database, zip, check), against
// its parts: the consistent copy alone and gzip level 6 of that copy. Reports the archive's size
// beside gzip's. Goal: the whole backup within 2 times gzip level 6 of the copy.
#include "core/backup/BackupArchiveWriter.h"
#include "core/backup/BackupNames.h"
#include "core/backup/DatabaseFileCheck.h"
#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "SampleSetFill.h"
#include "support/TempFolder.h"

#include <QFileInfo>

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace {

struct YearOfGiftsSet {
    qel::test::DataSetFixture set;
    qel::test::TempFolder scratch;
    QString copy;  // a consistent copy of the database, for the baseline

    YearOfGiftsSet()
    {
        SampleOptions options;
        options.yearOfGifts = true;
        FillSampleSet(set, BenchSize(10000), options);
        copy = scratch.file(QStringLiteral("copy.ADD"));
        if (const auto failure = qel::core::CopyDatabaseConsistently(set.dictionaryPath(), copy)) {
            std::fprintf(stderr, "copy: %s\n", qPrintable(*failure));
            std::exit(1);
        }
    }
};

YearOfGiftsSet& sample()
{
    return SampleOnce<YearOfGiftsSet>();
}

void BM_ConsistentCopy(benchmark::State& state)
{
    YearOfGiftsSet& s = sample();
    const QString target = s.scratch.file(QStringLiteral("again.ADD"));
    for (auto _ : state)
        if (qel::core::CopyDatabaseConsistently(s.set.dictionaryPath(), target))
            state.SkipWithError("the copy failed");
    state.counters["MB"] = double(QFileInfo(target).size()) / 1e6;
}

void BM_Gzip6OfTheCopy(benchmark::State& state)
{
    YearOfGiftsSet& s = sample();
    const QString target = s.scratch.file(QStringLiteral("copy.ADD.gz"));
    for (auto _ : state) {
        FILE* in = std::fopen(QFile::encodeName(s.copy).constData(), "rb");
        gzFile out = gzopen(QFile::encodeName(target).constData(), "wb6");
        if (!in || !out) {
            state.SkipWithError("gzip could not open its files");
            break;
        }
        static char buffer[1 << 16];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            gzwrite(out, buffer, unsigned(n));
        std::fclose(in);
        gzclose(out);
    }
    state.counters["MB"] = double(QFileInfo(target).size()) / 1e6;
}

void BM_ExitBackup(benchmark::State& state)
{
    YearOfGiftsSet& s = sample();
    qel::core::BackupRequest request;
    request.sourceFolder = s.set.dataPath();
    request.masks = qel::core::SortedMasks(qel::core::DataFileMasks());
    request.archivePath = s.scratch.file(QStringLiteral("QEL2006Data.zip"));
    request.requireDatabase = true;
    for (auto _ : state)
        if (!qel::core::WriteBackupArchive(request).made)
            state.SkipWithError("the backup was not made");
    state.counters["MB"] = double(QFileInfo(request.archivePath).size()) / 1e6;
}

BENCHMARK(BM_ConsistentCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Gzip6OfTheCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExitBackup)->Unit(benchmark::kMillisecond)->Iterations(1);

class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        RunTimesReporter::Finalize();
        printRatio("BM_ExitBackup/iterations:1", "BM_Gzip6OfTheCopy/iterations:1",
                   "the exit backup takes %.2f times gzip -6 of the copied database (goal: at most 2)\n");
    }
};

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter, [] { SharedSample<YearOfGiftsSet>().reset(); });
}
