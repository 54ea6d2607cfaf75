// The school information family listing of all children on the 10,000-family sample set, from the
// selection to the last page written into a PDF file; the goal is under five seconds. With
// QEL_TEST_PG naming a server (scripts/with-postgres.sh) the same set is put on the server and
// timed there too.

#include "SampleSetFill.h"

#include "core/schema/SchemaCatalogue.h"
#include "modules/school/SchoolPrintouts.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "support/DataSetFixture.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace qel::modules;

namespace {

const int kFamilies = BenchSize(10000);
constexpr int kRuns = 3;
constexpr double kGoalMs = 5000;

// Opens the connection through `open`, either SQLite or a server copy, then times kRuns family
// listings to PDF and prints one line for the engine.
void timeRuns(const char* engine, const std::function<void(qel::db::Connection&)>& open)
{
    qel::db::Connection connection;
    open(connection);
    // Tables are declared once, before any run queries them.
    connection.declareTables(qel::core::schema::dataSetTables());
    qel::test::TempFolder folder;
    qel::modules::SchoolChoices choices;
    choices.form = qel::modules::ofFamily;
    // A fixed time, so the output does not depend on the clock.
    choices.now = QDateTime(QDate(2009, 3, 15), QTime(10, 0));
    qel::modules::SchoolPrintSettings settings;
    settings.headline = QStringLiteral("Children by family");
    std::vector<double> ms;
    int pages = 0;
    int families = 0;
    for (int i = 0; i < kRuns; ++i) {
        qel::report::RunOptions options;
        options.destination = qel::report::Destination::PdfFile;
        options.filePath = folder.file(QStringLiteral("FamilyListing.pdf"));
        options.page.orientation = qel::report::Orientation::Landscape;
        options.streamPages = true;
        // The timer starts before the run is built, so the selection, page layout and PDF writing
        // are all counted.
        QElapsedTimer timer;
        timer.start();
        qel::report::ReportRun run(options);
        const auto result = run.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
            families = qel::modules::PrintSchoolInformation(canvas, connection, choices, settings);
        });
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        pages = result.pages;
    }
    // After sorting, ms[size/2] is the median and back() the worst. For example, with 4100, 4300
    // and 5200 ms the median is 4300, but the worst run, 5200, is at or over 5000, so the goal is
    // marked MISSED.
    std::sort(ms.begin(), ms.end());
    std::printf("%-10s median %8.1f ms  worst %8.1f ms  (goal %.0f ms: %s)  %d families, %d pages, %.0f pages a second\n",
                engine, ms[ms.size() / 2], ms.back(), kGoalMs, ms.back() < kGoalMs ? "met" : "MISSED", families, pages,
                pages / (ms[ms.size() / 2] / 1000.0));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qel::test::DataSetFixture set;
    // The set is filled once; the server run copies this same dictionary.
    FillSampleSet(set, kFamilies);
    std::printf("School information family listing to PDF, %d families, %d runs each\n", kFamilies, kRuns);
    // Runs SQLite first, then the server only when QEL_TEST_PG names one.
    OnBothEngines(set.dictionaryPath(), timeRuns);
    return 0;
}
