// The individuals statistics (tallies of the person fields, offices, talents and User items,
// the month tables) and the visitation history of a 10,000-family sample set to a PDF file
// through the print run driver. Compare the statistics' time with NameListBench's on the same
// set; the history reports pages per second.
#include "PrintRunBench.h"
#include "WidgetBenchMain.h"

using namespace qel::printing;

namespace {

PrintRunSampleSet& sampleSet()
{
    static PrintRunSampleSet sample(BenchSize(10000));
    return sample;
}

PrintRequest requestOf(OutputForm form, const tPrintParms& parms, const char* headline)
{
    PrintRequest request;
    request.selection.outputForm = form;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    request.choices.headline = QLatin1String(headline);
    return request;
}

void BM_IndividualStatisticsToPdf(benchmark::State& state)
{
    tPrintParms parms;
    parms.SetDefaults();
    RunToPdf(state, sampleSet().connection, parms, requestOf(OutputForm::Statistics, parms, "Statistics"), "names");
}
BENCHMARK(BM_IndividualStatisticsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VisitationHistoryToPdf(benchmark::State& state)
{
    tPrintParms parms;
    parms.SetDefaults();
    parms.setVisitationReport(3);
    parms.setVisitationNames(1);  // the names in the visitation file
    RunToPdf(state, sampleSet().connection, parms, requestOf(OutputForm::VisitationReports, parms, "Visitation History"),
             "names");
}
BENCHMARK(BM_VisitationHistoryToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
