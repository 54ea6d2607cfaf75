// The learning window on the 10,000-family sample set: "Get roster" of one topic of "Pastor's
// Class" (the experience of about 5,000 rows), and the list of names by that experience to a PDF
// file; the goal of each is under two seconds. With QEL_TEST_PG naming a server
// (scripts/with-postgres.sh) the same set is put on the server and timed there too.

#include "SampleSetFill.h"

#include "core/schema/SchemaCatalogue.h"
#include "modules/learning/LearningReports.h"
#include "modules/learning/LearningWork.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "support/DataSetFixture.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qel::modules;

namespace {

const int kFamilies = BenchSize(10000);
constexpr int kRuns = 5;
constexpr double kGoalMs = 2000;
const QString Experience = QStringLiteral("Pastor's Class");

// The vector is taken by value and sorted, so the caller's times stay in run order. The median is
// the element at size/2, which is index 2 when kRuns is 5. The goal counts as met only when the
// worst run is under kGoalMs.
void report(const char* engine, const char* what, std::vector<double> ms, const QString& detail)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-10s %-28s median %8.1f ms  worst %8.1f ms  (goal %.0f ms: %s)  %s\n", engine, what, ms[ms.size() / 2],
                ms.back(), kGoalMs, ms.back() < kGoalMs ? "met" : "MISSED", qPrintable(detail));
}

// The callback opens the connection for one engine. The schema's tables are declared, and then
// kRuns roster runs and kRuns PDF runs are timed in turn on that same connection.
void timeRuns(const char* engine, const std::function<void(qel::db::Connection&)>& open)
{
    qel::db::Connection connection;
    open(connection);
    connection.declareTables(qel::core::schema::dataSetTables());
    // The experience's row count is read once, outside any timer, and is shown only beside the PDF
    // timings.
    const int rows = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Learning\" WHERE \"Experience\" = ?"),
                                       {Experience}).toInt();
    std::vector<double> roster;
    int listed = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Each run builds a fresh Query, and the timer covers the statement setup, the nearest-key
        // search for "M" and the record count.
        qel::db::Query q(connection);
        qel::modules::SetRosterStatement(connection, q, {{Experience, QStringLiteral("Creeds"), {}, std::nullopt, {}}, false, false});
        q.findNearest({QStringLiteral("M")});
        // Only the last run's count is kept for the report line.
        listed = q.recordCount();
        roster.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report(engine, "Get roster", roster, QStringLiteral("%1 names").arg(listed));

    // The folder lives across all runs, and each run overwrites the same names.pdf.
    const qel::test::TempFolder folder;
    std::vector<double> list;
    int pages = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        // The names are fetched inside the timer, so each list time covers both reading the names
        // and writing the PDF.
        const auto names = qel::modules::NamesByExperience(connection, {Experience, {}, {}, {}, std::nullopt}, true);
        qel::report::RunOptions options;
        options.destination = qel::report::Destination::PdfFile;
        options.filePath = folder.path() + QStringLiteral("/names.pdf");
        options.page.orientation = qel::report::Orientation::Landscape;
        options.streamPages = true;
        qel::report::ReportRun run(options);
        qel::modules::LearningPrintSettings settings;
        settings.headline = Experience;
        settings.run = &run;
        // execute calls the lambda to draw the pages; the page count is taken from its result.
        const auto result = run.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
            qel::modules::PrintNamesByExperience(canvas, names, {}, settings);
        });
        pages = result.pages;
        list.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report(engine, "Names by experience to PDF", list, QStringLiteral("%1 rows, %2 pages").arg(rows).arg(pages));
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the widgets run without a display; a value that is already set
    // is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qel::test::DataSetFixture set;
    // The set is filled once, before any engine is timed.
    FillSampleSet(set, kFamilies);
    std::printf("Christian learning, %d families, %d runs each\n", kFamilies, kRuns);
    // timeRuns is handed to OnBothEngines with the set's dictionary path; on each call it opens
    // its own connection through the callback it is given.
    OnBothEngines(set.dictionaryPath(), timeRuns);
    return 0;
}
