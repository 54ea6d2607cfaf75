// A two-column church directory (Format B, last names in bold, markers, page numbers) of a
// 10,000-family sample set to a PDF file through the print run driver: the selection, the
// gathering of every household, the report canvas and the PDF writer. Reports pages per second.
#include "PrintRunBench.h"

#include "core/Core.h"

using namespace qel::core;

namespace {

void BM_TwoColumnDirectoryToPdf(benchmark::State& state)
{
    static PrintRunSampleSet sample(10000);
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
    PrintRequest request;
    request.selection.outputForm = 20;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    request.choices.headline = QStringLiteral("Church Directory");
    RunToPdf(state, sample.connection, parms, request, "families");
}
BENCHMARK(BM_TwoColumnDirectoryToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunPrintBenchmarks(argc, argv);
}
