// Speed of the report canvas and its PDF back end on a statement-sized run: 2,000 pages of tab
// cells and rules. Reports pages per second.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportCanvas.h"

using namespace qel::report;

namespace {

// Page count for both benchmarks, also used to turn their iteration counts into the pages/s
// figures.
const int kPages = BenchSize(2000);

// Builds every page on one canvas and hands back the finished document. Each page has a bold
// heading and column line, a rule, gift rows until two lines remain, a double rule and a bold
// total.
ReportDocument drawStatements(int pages)
{
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Times New Roman"), 10);
    canvas.setMargins(0.5, 0.5, 0.5, 0.5);
    // The five tab stops are set once, before any page. Each tab in a printed string moves to the
    // next stop, so a gift row's five cells land under the five headings.
    canvas.addTab(TabStop::at(0.4, 1.15));
    canvas.addTab(TabStop::following(0.75));
    canvas.addTab(TabStop::following(2.72));
    canvas.addTab(TabStop::at(5.4, 1.0, Justify::Right));
    canvas.addTab(TabStop::following(1.5, Justify::Right));
    // Counts gifts across all pages, so rows differ from page to page; gift 7, for example, prints
    // 8/8/2009, check 1007 and 7.00.
    int gift = 0;
    for (int page = 1; page <= pages; ++page) {
        // The first page is the one the canvas starts with, so the document ends with exactly
        // `pages` pages.
        if (page > 1)
            canvas.newPage();
        canvas.home();
        canvas.setBold(true);
        canvas.println(QStringLiteral("\tDonations record for Giver %1 - page %2").arg(page / 3).arg(page));
        canvas.println(QStringLiteral("\tDate\tCheck\tAccount\tAmount\tDistribution"));
        canvas.setBold(false);
        canvas.drawLine(0.4, canvas.lineTop(), 7.9, canvas.lineTop());
        canvas.moveDown(0.05);
        // Stops with two lines still free, which leaves room for the rules and the total.
        while (canvas.linesLeft() > 2) {
            ++gift;
            canvas.println(QStringLiteral("\t%1/%2/2009\t%3\tGeneral Fund\t%4.00\t")
                               .arg(gift % 12 + 1)
                               .arg(gift % 28 + 1)
                               .arg(1000 + gift)
                               .arg(gift % 500));
            if (gift % 5 == 0)
                canvas.drawLine(0.4, canvas.lineTop(), 7.9, canvas.lineTop());
        }
        // Backs up, then draws two rules 0.03 apart as the double rule above the total.
        canvas.moveDown(-0.12);
        canvas.drawLine(0.4, canvas.lineTop(), 7.9, canvas.lineTop());
        canvas.moveDown(0.03);
        canvas.drawLine(0.4, canvas.lineTop(), 7.9, canvas.lineTop());
        canvas.newLine();
        canvas.setBold(true);
        canvas.println(QStringLiteral("\tTOTAL CONTRIBUTED\t\t\t%1.00").arg(page * 1234));
        canvas.setBold(false);
    }
    return canvas.takeDocument();
}

void BM_DrawStatements(benchmark::State& state)
{
    for (auto _ : state) {
        ReportDocument doc = drawStatements(kPages);
        // Using the page count keeps the drawn document from being optimized away.
        benchmark::DoNotOptimize(doc.pageCount());
    }
    // Pages times iterations, taken as a rate over the elapsed time, gives pages per second.
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(kPages) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawStatements)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StatementsToPdf(benchmark::State& state)
{
    // Every iteration writes the same file; the folder and the file go away when the benchmark
    // returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("statements.pdf"));
    for (auto _ : state) {
        // The timed loop draws the document as well, so this figure includes the drawing time.
        const ReportDocument doc = drawStatements(kPages);
        const OutputResult result = writePdf(doc, path);
        if (!result.ok())
            state.SkipWithError(result.message().toUtf8().constData());
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(kPages) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StatementsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Without a display the application runs on the offscreen platform; a platform already named
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
