// The import of a 2008 converted file written from the 10,000-family sample set (attendance, gifts
// and splits included) into a fresh set, beside copying the same tables from set to set with
// copyTable. The import is timed as a user waits for it after "Import data" in its window, its
// progress bar moving: the checks, the question, the emptying and every table step in one
// transaction. The sample is made before either clock starts. Prints import/copy (goal: within 2
// times).
#include <benchmark/benchmark.h>

#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "SampleSetFill.h"

#include "core/data/TDM.h"
#include "core/schema/SchemaCatalogue.h"
#include "maintenance/import/ImportMembers.h"
#include "maintenance/import/ImportRun.h"
#include "maintenance/import/SqliteOldData.h"
#include "maintenance/import/TImportDataForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TableCopy.h"
#include "platform/db/Transaction.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace qel::maintenance;
using qel::db::Dialect;

namespace {

const int kFamilies = BenchSize(10000);

const ImportMember& member2008()
{
    return ImportMemberOf(QStringLiteral("2008"));
}

// The 2008 tables of the sample set as an earlier version would give them, money as decimal numbers.
void writeConvertedFile(const QString& setFile, const QString& file)
{
    qel::db::Connection out;
    out.openSqlite(file);
    out.exec(QStringLiteral("ATTACH DATABASE ? AS src"), {setFile});
    for (const MemberStep& memberStep : member2008().steps) {
        const ImportStep& step = ImportStepNumber(memberStep.number);
        const qel::db::TableDef* def = qel::core::schema::findTable(QString::fromLatin1(step.currentTable));
        QStringList columns;
        for (const qel::db::FieldDef& field : def->fields)
            columns << (field.type == qel::db::FieldType::Money
                            ? QStringLiteral("CAST(%1 AS REAL) / 10000 AS %1").arg(Dialect::quote(field.name))
                            : Dialect::quote(field.name));
        out.exec(QStringLiteral("CREATE TABLE %1 AS SELECT %2 FROM src.%3")
                     .arg(Dialect::quote(QString::fromLatin1(step.oldTable)), columns.join(QStringLiteral(", ")),
                          Dialect::quote(def->name)));
    }
    out.exec(QStringLiteral("DETACH DATABASE src"));
}

struct Sample {
    qel::test::DataSetFixture from;
    qel::test::TempFolder oldFolder;
    int people = 0;
    qint64 attendance = 0;
    qint64 gifts = 0;
    qint64 splits = 0;

    Sample()
    {
        people = FillSampleSet(from, kFamilies);
        writeConvertedFile(from.dictionaryPath(), QDir(oldFolder.path()).filePath(QString::fromLatin1(ConvertedFileName)));
        SqliteOldData old(QDir(oldFolder.path()).filePath(QString::fromLatin1(ConvertedFileName)));
        attendance = old.rowCount(QStringLiteral("Attendance"));
        gifts = old.rowCount(QStringLiteral("ContribRecords"));
        splits = old.rowCount(QStringLiteral("ContribSplits"));
    }
};

Sample& sample()
{
    static Sample s;
    return s;
}

void Import_2008(benchmark::State& state)
{
    const QString folder = sample().oldFolder.path();
    for (auto _ : state) {
        state.PauseTiming();
        qel::test::DataSetFixture to;
        qel::db::Connection db;
        to.open(db);
        to.makeCurrent();
        qel::core::TDM dm(db);
        qel::test::ScriptedPrompts prompts;
        prompts.thenAnswer(qel::ui::Answer::Yes);
        TImportDataForm window(dm, member2008());
        window.SetChosenFolder(folder);
        window.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (window.ImportDataButtonClick() != ImportRun::Outcome::Done)
            state.SkipWithError(qPrintable(prompts.lastText()));
    }
}

void Copy_SameTables(benchmark::State& state)
{
    qel::db::Connection from;
    sample().from.open(from);
    for (auto _ : state) {
        state.PauseTiming();
        qel::test::DataSetFixture to;
        qel::db::Connection db;
        to.open(db);
        state.ResumeTiming();
        qel::db::Transaction work(db);
        for (const MemberStep& memberStep : member2008().steps)
            qel::db::copyTable(from, db, *qel::core::schema::findTable(
                                             QString::fromLatin1(ImportStepNumber(memberStep.number).currentTable)));
        work.commit();
    }
}

class RatioReporter : public RunTimesReporter {
    // The time of the benchmark whose name starts with `name` (its name carries its iterations).
    double timeOf(const std::string& name) const
    {
        for (const auto& [run, time] : times_)
            if (run.rfind(name, 0) == 0)
                return time;
        return 0;
    }

public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double import = timeOf("Import_2008");
        const double copy = timeOf("Copy_SameTables");
        std::printf("\n%d families, %d people, %lld attendance rows, %lld gifts, %lld splits:\n", kFamilies,
                    sample().people, sample().attendance, sample().gifts, sample().splits);
        if (copy > 0)
            std::printf("  import %.0f ms, copyTable %.0f ms: %.2fx\n", import, copy, import / copy);
    }
};

} // namespace

BENCHMARK(Import_2008)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Copy_SameTables)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}
