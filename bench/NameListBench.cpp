// "Name, Address, & Phone" of a 10,000-family sample set to a PDF file through the print run
// driver (selection, couples, addresses and phones, the report canvas and the PDF writer). Reports
// the time of the whole run and pages per second.
#include "PrintRunBench.h"
#include "WidgetBenchMain.h"

using namespace qel::printing;

namespace {

void BM_NameAddressPhoneToPdf(benchmark::State& state)
{
    static PrintRunSampleSet sample(BenchSize(10000));
    tPrintParms parms;
    parms.SetDefaults();
    RunToPdf(state, sample.connection, parms, NameAddressPhoneRequest(parms), "names");
}
BENCHMARK(BM_NameAddressPhoneToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
