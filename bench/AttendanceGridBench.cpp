// A 13-date attendance grid of every name of a 10,000-family sample set to a PDF file, beside
// "Name, Address, & Phone" of the same set: the grid reads each person's attendance with one
// indexed search, so it should take no more than twice the list's time.
#include "PrintRunBench.h"
#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"

#include <QSqlQuery>

#include <cstdio>

using namespace qel::printing;

namespace {

PrintRunSampleSet& sample()
{
    static PrintRunSampleSet set(BenchSize(10000));
    return set;
}

void BM_NameAddressPhoneToPdf(benchmark::State& state)
{
    tPrintParms parms;
    parms.SetDefaults();
    RunToPdf(state, sample().connection, parms, NameAddressPhoneRequest(parms), "names");
}

void BM_AttendanceGridToPdf(benchmark::State& state)
{
    PrintRunSampleSet& s = sample();
    tPrintParms parms;
    parms.SetDefaults();
    PrintRequest request;
    request.selection.outputForm = OutputForm::AttendanceGrid;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    request.choices.headline = QStringLiteral("Attendance");
    request.choices.attendanceEvent = QStringLiteral("Church");
    request.choices.attendanceAllNames = true;
    // The last 13 Sundays of the set.
    QSqlQuery dates = s.connection.exec(QStringLiteral("SELECT DISTINCT \"Event Date\" FROM \"Attendance\" "
                                                       "ORDER BY \"Event Date\" DESC LIMIT 13"));
    while (dates.next())
        request.choices.attendanceGridDates.prepend(QDate::fromString(dates.value(0).toString().left(10), Qt::ISODate));
    state.counters["attendance rows"] = s.connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Attendance\"")).toDouble();
    RunToPdf(state, s.connection, parms, request, "names");
}

class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double list = times_["BM_NameAddressPhoneToPdf/iterations:1"];
        const double grid = times_["BM_AttendanceGridToPdf/iterations:1"];
        if (list > 0)
            std::printf("\nattendance grid %.0f ms, name list %.0f ms: %.2fx (goal: at most 2x)\n", grid, list, grid / list);
    }
};

} // namespace

BENCHMARK(BM_NameAddressPhoneToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AttendanceGridToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}
