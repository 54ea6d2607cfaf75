// "Full information" by family of every prospect of a 10,000-family sample set to a PDF file,
// one household a page, with the comments: pages per second.
#include "PrintRunBench.h"
#include "WidgetBenchMain.h"

#include "prospects/print/InterestFileRun.h"

using namespace qel::printing;
using namespace qel::prospects;

namespace {

// The sample set is built on the first call and kept for the rest of the process, so every later
// use shares the one set.
PrintRunSampleSet& sample()
{
    static PrintRunSampleSet set(BenchSize(10000));
    return set;
}

void BM_InterestFullInfoByFamily(benchmark::State& state)
{
    tPrintParms parms;
    parms.SetDefaults();
    PrintRequest request;
    request.selection.firstStep = FirstStep::AllNames;
    request.choices.headline = QStringLiteral("Prospect Families");
    request.choices.datePrefix = QStringLiteral("Printed: ");
    request.choices.formalNames = false;
    request.choices.useLabelText = false;
    request.choices.familyStatusSource = FamilyStatusSource::ProspectRows;
    request.choices.fullInfo.byFamily = true;
    request.choices.fullInfo.onePerPage = true;
    request.choices.fullInfo.personComments = true;
    request.choices.fullInfo.familyComments = true;
    // The interest-file selection repeats the request's all-names first step and asks for the
    // full-information form, so the two halves of the run agree.
    InterestSelection selection;
    selection.outputForm = InterestOutputForm::FullInformation;
    selection.mode = FirstStep::AllNames;
    // The interest-file table is passed to RunToPdf; the label-run bench calls it without one.
    RunToPdf(state, sample().connection, parms, request, "families", InterestFileRunTable(selection, 1, {}));
}
// Iterations(1) gives a single pass, because each pass prints every household of the set.
BENCHMARK(BM_InterestFullInfoByFamily)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
