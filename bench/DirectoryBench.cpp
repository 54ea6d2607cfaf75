// A two-column church directory (Format B, last names in bold, markers, page numbers) of a
// 10,000-family sample set to a PDF file through the print run driver: the selection, the
// gathering of every household, the report canvas and the PDF writer. Reports pages per second.
#include <benchmark/benchmark.h>

#include "core/Core.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"
#include "SampleSetFill.h"
#include "support/TempFolder.h"

#include <QApplication>

namespace {

constexpr int kFamilies = 10000;

struct SampleSet {
    qel::test::DataSetFixture set;
    qel::db::Connection connection;

    SampleSet()
    {
        FillSampleSet(set, kFamilies);
        connection.openSqlite(set.dictionaryPath());
        connection.declareTables(schema::dataSetTables());
    }
};

void BM_TwoColumnDirectoryToPdf(benchmark::State& state)
{
    static SampleSet sample;
    qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("directory.pdf"));
    MemStatPickList = {QStringLiteral("Member"), QStringLiteral("Visitor")};
    tPrintParms parms;
    parms.SetDefaults();
    parms.setOutputForm(20);
    parms.setDirectoryFormat(1);
    parms.setColumns(2);
    parms.setInvertName(true);
    parms.setLastNameBold(true);
    parms.setMemStatMarker(0, QStringLiteral("M"));
    parms.setOddPageNumber(3);
    parms.setEvenPageNumber(1);
    PrintStatusDisplay display;
    PrintRunDriver driver(sample.connection, display);
    driver.hooks.printDialog = [&](const qel::report::PrinterChoice& current, int) {
        return std::optional<qel::report::PrintDialogAnswer>({current, std::nullopt, pdf});
    };
    PrintRequest request;
    request.selection.outputForm = 20;
    request.destination = PrintDestination::Printer;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    request.choices.headline = QStringLiteral("Church Directory");
    int pages = 0;
    int names = 0;
    for (auto _ : state) {
        const PrintOutcome outcome = driver.BeginPrinting(parms, request);
        if (outcome.kind != PrintOutcome::Kind::Delivered)
            state.SkipWithError("the run was not delivered");
        pages = outcome.pages;
        names = outcome.names;
    }
    state.counters["pages"] = pages;
    state.counters["families"] = names;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TwoColumnDirectoryToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
