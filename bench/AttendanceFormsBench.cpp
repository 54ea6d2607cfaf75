// An every-class roll book of a 10,000-family sample set to a PDF file through the attendance
// forms window, beside "Name, Address, & Phone" of the same set: per name printed, the roll book
// should take no more than twice the list's time.
#include "PrintRunBench.h"
#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"

#include "attendance/forms/TAttendanceForms.h"
#include "core/ProgramState.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrintColumn.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QRadioButton>

#include <cstdio>

using namespace qel::attendance;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

// The set is built on the first call and then shared by both benchmarks, so the list and the roll
// book print from the same rows.
PrintRunSampleSet& sample()
{
    static PrintRunSampleSet set(BenchSize(10000));
    return set;
}

// These are the name counts that the reporter divides each time by. If a benchmark did not run,
// its count stays 0 and Finalize prints no ratio.
double listNames = 0;
double rollNames = 0;

void BM_NameAddressPhoneToPdf(benchmark::State& state)
{
    tPrintParms parms;
    parms.SetDefaults();
    RunToPdf(state, sample().connection, parms, NameAddressPhoneRequest(parms), "names");
    // RunToPdf leaves the number of names printed in the "names" counter. It is kept here for the
    // per-name figure.
    listNames = state.counters["names"];
}

void BM_EveryClassRollBookToPdf(benchmark::State& state)
{
    PrintRunSampleSet& s = sample();
    // The roll book takes its classes from Program().SSPickList. This loads that list from the
    // stored pick list, one entry per CRLF-separated line, with blank lines dropped.
    qel::core::Program().SSPickList = s.connection.scalar(QStringLiteral("SELECT \"SSPickList\" FROM \"PickLists\""))
                                .toString()
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    qel::test::TempFolder folder;
    qel::test::ScriptedPrompts prompts;
    int pages = 0;
    for (auto _ : state) {
        TAttendanceForms form(s.connection);
        form.FormShow();
        // The group combo row is chosen by the position of EverySSClass in FormsGroups.
        form.GroupCombo->setCurrentIndex(int(std::find(FormsGroups.begin(), FormsGroups.end(),
                                                       AttendanceGroup::EverySSClass) - FormsGroups.begin()));
        form.rbRollBook->setChecked(true);
        form.Destination->Choose(DestinationGroup::Choice::Pdf);
        // The save dialog that printing opens is answered in advance with a file in the temporary
        // folder.
        prompts.thenChooseSaveFile(folder.file(QStringLiteral("roll.pdf")));
        form.PrintButtonClick();
        const auto& run = form.Column->LastRun;
        // If there is no last run, or the last run was not delivered, the benchmark fails.
        // Otherwise pages holds the count from the last delivered run.
        if (!run || run->outcome != qel::report::RunOutcome::Delivered)
            state.SkipWithError("the roll book was not delivered");
        else
            pages = run->pages;
    }
    // This is counted after the loop: people with a non-empty "SS Dept". The roll book's time per
    // name is measured against them.
    rollNames = s.connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE \"SS Dept\" <> ''")).toDouble();
    state.counters["pages"] = pages;
    state.counters["names"] = rollNames;
}

class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The keys end in "/iterations:1" because both benchmarks are registered with
        // Iterations(1).
        const double list = times_["BM_NameAddressPhoneToPdf/iterations:1"];
        const double roll = times_["BM_EveryClassRollBookToPdf/iterations:1"];
        // Guarding every divisor keeps a skipped run from printing a ratio. For example, a 2000 ms
        // list over 10,000 names is 0.2 ms a name, and a 3000 ms roll book over 6,000 names is 0.5
        // ms a name, giving 2.50x, which is over the goal.
        if (list > 0 && listNames > 0 && rollNames > 0) {
            const double perList = list / listNames;
            const double perRoll = roll / rollNames;
            std::printf("\nroll book %.3f ms a name, name list %.3f ms a name: %.2fx (goal: at most 2x)\n", perRoll,
                        perList, perRoll / perList);
        }
    }
};

} // namespace

BENCHMARK(BM_NameAddressPhoneToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EveryClassRollBookToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the caller chose a platform, so the form can be built
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}
