// The clerk's denominational report of one year on the 10,000-family sample set, from Begin
// Printing (the five gatherings) to its last page drawn; the goal is under two seconds. With
// QEL_TEST_PG naming a server (scripts/with-postgres.sh) the same set is put on the server and
// timed there too.

#include "SampleSetFill.h"

#include "core/schema/SchemaCatalogue.h"
#include "modules/clerk/ClerkGathering.h"
#include "modules/clerk/ClerkReport.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "widgets/PrintStatusDisplay.h"
#include "support/DataSetFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace qel::modules;
using namespace qel::widgets;

namespace {

// The full run uses 10,000 families. A small run uses 50.
const int kFamilies = BenchSize(10000);
constexpr int kRuns = 5;
constexpr double kGoalMs = 2000;

// Runs the clerk report kRuns times on one engine. Each run times both the gathering and the
// drawing, and the median and worst times are printed against kGoalMs. OnBothEngines calls it with
// the engine's name and a function that opens `connection` on that engine.
void timeRuns(const char* engine, const std::function<void(qel::db::Connection&)>& open)
{
    qel::db::Connection connection;
    open(connection);
    // The data set's tables are declared on the connection before anything is gathered from it.
    connection.declareTables(qel::core::schema::dataSetTables());
    // The period is the fiscal year from 1 July 2008 to 30 June 2009. The same dates bound the
    // report choices below.
    const ClerkPeriod period{QDate(2008, 7, 1), QDate(2009, 6, 30), std::nullopt};
    const QStringList members = {QStringLiteral("Active Member"), QStringLiteral("Inactive Member"),
                                 QStringLiteral("Homebound"), QStringLiteral("Non-local Member")};
    const QStringList methods = {QStringLiteral("Baptism"), QStringLiteral("Transfer/Letter"),
                                 QStringLiteral("Profession of Faith")};
    const QStringList reasons = {QStringLiteral("Death"), QStringLiteral("Apostasy"), QStringLiteral("Transfer"),
                                 QStringLiteral("Missing"), QStringLiteral("Other")};
    ClerkReportChoices choices;
    choices.form = ClerkOutputForm::Denominational;
    choices.start = period.start;
    choices.end = period.end;
    choices.shadePercent = 8;
    std::vector<double> ms;
    int pages = 0;
    ClerkGathering last;
    // Each run builds a fresh ReportRun and status display, so no run draws on pages left by an
    // earlier one.
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        const ClerkGathering data = GatherClerkReport(connection, period, members, methods, reasons);
        qel::report::RunOptions options;
        options.page.orientation = qel::report::Orientation::Landscape;
        qel::report::ReportRun run(options);
        PrintStatusDisplay display;
        run.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& r) {
            ClerkReport(canvas, r, data, choices, display).Print();
        });
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Pages and the gathering are kept from the final run. Their counts are printed beside the
        // times.
        pages = run.document()->pageCount();
        last = data;
    }
    // Sorting puts the median at ms[size / 2], which is index 2, the third of five runs, and the
    // worst at back(). The goal is judged on the worst run, not the median.
    std::sort(ms.begin(), ms.end());
    std::printf("%-10s median %8.1f ms  worst %8.1f ms  (goal %.0f ms: %s)  %d pages; start %d, in %d, out %d, "
                "moved %d\n",
                engine, ms[ms.size() / 2], ms.back(), kGoalMs, ms.back() < kGoalMs ? "met" : "MISSED", pages,
                last.priorMembership, last.incomingCount, last.outgoingCount, last.addressChangeCount);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is created before the set is filled and before any report is drawn.
    QGuiApplication app(argc, argv);
    qel::test::DataSetFixture set;
    FillSampleSet(set, kFamilies);
    std::printf("Denominational clerk report of one year, %d families, %d runs each\n", kFamilies, kRuns);
    // timeRuns runs once for each engine that OnBothEngines opens on this set.
    OnBothEngines(set.dictionaryPath(), timeRuns);
    return 0;
}
