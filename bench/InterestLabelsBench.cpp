// Labels for every prospect of a 10,000-family sample set, with the spouses joined through the
// prospect rows, beside the print-names label run of the same set: the time per name of the two
// (goal: the interest file within 1.2 times the print-names run).
#include "PrintRunBench.h"
#include "WidgetBenchMain.h"

#include "prospects/print/InterestFileRun.h"

using namespace qel::printing;
using namespace qel::prospects;

namespace {

PrintRunSampleSet& sample()
{
    static PrintRunSampleSet set(BenchSize(10000));
    return set;
}

PrintRequest labelRequest(const tPrintParms& parms)
{
    PrintRequest request;
    request.selection.outputForm = OutputForm::MailingLabels;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    request.choices.labelType = LabelType::ThreeUp;
    request.choices.includeSpouse = true;
    request.choices.oneEntryPerCouple = true;
    return request;
}

void BM_PrintNamesLabels(benchmark::State& state)
{
    tPrintParms parms;
    parms.SetDefaults();
    RunToPdf(state, sample().connection, parms, labelRequest(parms), "names");
}
BENCHMARK(BM_PrintNamesLabels)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_InterestFileLabels(benchmark::State& state)
{
    tPrintParms parms;
    parms.SetDefaults();
    PrintRequest request = labelRequest(parms);
    request.selection.firstStep = FirstStep::AllNames;
    request.choices.formalNames = false;
    request.choices.useLabelText = false;
    request.choices.datePrefix = QStringLiteral("Printed: ");
    request.choices.familyStatusSource = FamilyStatusSource::ProspectRows;
    InterestSelection selection;
    selection.mode = FirstStep::AllNames;
    RunToPdf(state, sample().connection, parms, request, "names", InterestFileRunTable(selection, 1, {}));
}
BENCHMARK(BM_InterestFileLabels)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
