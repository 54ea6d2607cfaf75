// The 10,000-name "Name, Address, & Phone" list and the statements of a year of gifts (June detail
// and whole-year detail) to the preview window, beside the same runs to PDF. The window opens on
// its first page while the run goes on and is then scrolled through page by page. Reports the time
// until the first page is painted in the window, until the run is over, until the last page was shown, the peak
// resident memory of the run and the preview, and the resident memory left after the preview
// closed, over what it was before the run. Goals: the first page within 0.5 s, the whole within
// 2 times the run to PDF, the peak under 300 MB, and back within 50 MB after closing.
// The Window cases take the user's road: Begin clicked in the print-names window ("All names",
// Screen or PDF file) and in the statements window (June's detail), their status rows counting as
// the run goes. Goals there: the first page within 0.5 s, the whole within 1.2 times the window's
// run to PDF.
// The set is made once with `sampledata --families 10000 --year-of-gifts <folder>` and named by
// QEL_PREVIEW_SET; without it the bench fills a 10,000-family set of its own first.

#include "BenchSize.h"
#include "BenchStatementChoices.h"
#include "contributions/state/ContributionsState.h"
#include "contributions/statements/ContributionRun.h"
#include "contributions/statements/TStatementsForm.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListNames.h"
#include "platform/ui/DateEdit.h"
#include "platform/report/PreviewPages.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/ui/ModalShow.h"
#include "PrintRunBench.h"
#include "WidgetBenchMain.h"
#include "printing/params/OutputFormList.h"
#include "printing/state/PrintingState.h"
#include "printing/window/TPrintNamesForm.h"
#include "support/ScriptedPrompts.h"
#include "widgets/PrintColumn.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <map>
#include <memory>

using namespace qel::contributions;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

struct PreviewSet {
    std::unique_ptr<qel::test::DataSetFixture> filled;
    qel::test::TempFolder programFolder;  // what the windows keep beside the program
    qel::db::Connection connection;
    QStringList accounts;

    PreviewSet()
    {
        qel::core::Program().SystemDir = programFolder.path();
        const QString folder = qEnvironmentVariable("QEL_PREVIEW_SET");
        if (folder.isEmpty()) {
            filled = std::make_unique<qel::test::DataSetFixture>();
            SampleOptions options;
            options.yearOfGifts = true;
            FillSampleSet(*filled, BenchSize(10000), options);
            connection.openSqlite(filled->dictionaryPath());
            filled->makeCurrent();
        } else {
            connection.openSqlite(folder + QStringLiteral("/QEL2009.ADD"));
            qel::core::Program().DataPath = folder + QLatin1Char('/');
            qel::core::Program().DictionaryPath = folder + QStringLiteral("/QEL2009.ADD");
        }
        connection.declareTables(qel::core::schema::dataSetTables());
        accounts = connection.scalar(QStringLiteral("SELECT \"ContribAccountsPickList\" FROM \"PickLists\""))
                       .toString()
                       .split(QStringLiteral("\r\n"));
    }
};

std::unique_ptr<PreviewSet>& sampleHolder()
{
    static std::unique_ptr<PreviewSet> set;
    return set;
}

PreviewSet& sample()
{
    if (!sampleHolder())
        sampleHolder() = std::make_unique<PreviewSet>();
    return *sampleHolder();
}

// A figure of this process's /proc status in MB ("VmRSS", "VmHWM").
double statusMB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// From here on the peak resident memory counts anew.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The run times to PDF, by what was run.
std::map<std::string, double>& pdfSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

// One run to the preview window, seen as its user sees it. The window opens while the run goes
// on; the clock stops first when its page widget has painted a page (the paint event is let
// through first, then the clock is read), then when the run is over, and again once the viewer
// has gone down one page at a time to the last one.
class Viewer : public QObject {
public:
    QElapsedTimer clock;
    double firstPage = 0;
    double runEnd = 0;  // the run over: every page there, "Last page" and "Print" serve
    double whole = 0;
    int pages = 0;
    int painted = 0;

    Viewer() { qApp->installEventFilter(this); }
    ~Viewer() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || firstPage > 0 || delivering_)
            return false;
        auto* view = qobject_cast<qel::report::PreviewPages*>(watched->parent());
        if (!view || watched != view->viewport())
            return false;
        delivering_ = true;
        QCoreApplication::sendEvent(watched, event);
        delivering_ = false;
        if (view->paintedPages() > 0)
            firstPage = clock.nsecsElapsed() / 1e9;
        return true;
    }

private:
    // The run is over and waits on its window: the viewer goes through the pages and closes it.
    int walk(QDialog& dialog)
    {
        auto* preview = qobject_cast<qel::report::ReportPreviewDialog*>(&dialog);
        if (!preview)
            return QDialog::Rejected;
        // A run that finished no page before its end opens its window only now.
        dialog.show();
        qel::report::PreviewPages& view = preview->pages();
        runEnd = clock.nsecsElapsed() / 1e9;
        // The walk paints into one picture, as a window's backing store, so that it costs what
        // it cost before the window opened during the run.
        QImage screen(view.viewport()->size(), QImage::Format_RGB32);
        view.viewport()->render(&screen);
        pages = view.pageCount();
        for (int page = 2; page <= pages; ++page) {
            view.setCurrentPage(page);
            view.viewport()->render(&screen);
        }
        whole = clock.nsecsElapsed() / 1e9;
        painted = view.paintedPages();
        return QDialog::Accepted;
    }

    bool delivering_ = false;
    qel::ui::ModalShowOverride modal_{[this](QDialog& dialog) { return walk(dialog); }};
};

void reportPreview(benchmark::State& state, const Viewer& viewer, const std::string& name, double before)
{
    if (viewer.painted < viewer.pages)
        state.SkipWithError("the viewer was not shown every page");
    state.counters["pages"] = viewer.pages;
    state.counters["firstPageS"] = viewer.firstPage;
    state.counters["runEndS"] = viewer.runEnd;
    state.counters["wholeS"] = viewer.whole;
    state.counters["peakMB"] = statusMB("VmHWM:");
    state.counters["afterCloseMB"] = statusMB("VmRSS:") - before;
    if (const auto pdf = pdfSeconds().find(name); pdf != pdfSeconds().end() && pdf->second > 0)
        state.counters["xPdf"] = viewer.whole / pdf->second;
}

StatementRunChoices statementChoices(const QStringList& accounts, bool wholeYear)
{
    return BenchStatementChoices(0, accounts, wholeYear ? QDate(2008, 7, 1) : QDate(2009, 6, 1));
}

std::string statementsName(bool wholeYear)
{
    return wholeYear ? "year" : "june";
}

void BM_NamesToPdf(benchmark::State& state)
{
    PreviewSet& set = sample();
    tPrintParms parms;
    parms.SetDefaults();
    QElapsedTimer clock;
    clock.start();
    RunToPdf(state, set.connection, parms, NameAddressPhoneRequest(parms), "names");
    pdfSeconds()["names"] = clock.nsecsElapsed() / 1e9;
}

void BM_NamesToPreview(benchmark::State& state)
{
    PreviewSet& set = sample();
    tPrintParms parms;
    parms.SetDefaults();
    const double before = statusMB("VmRSS:");
    resetPeak();
    Viewer viewer;
    for (auto _ : state) {
        PrintStatusDisplay display;
        PrintRunDriver driver(set.connection, display, PrintRunTable::PrintNames());
        PrintRequest request = NameAddressPhoneRequest(parms);
        request.destination = PrintDestination::Screen;
        viewer.clock.start();
        if (driver.BeginPrinting(request).kind != PrintOutcome::Kind::Delivered)
            state.SkipWithError("the run was not delivered");
    }
    reportPreview(state, viewer, "names", before);
}

void BM_StatementsToPdf(benchmark::State& state)
{
    PreviewSet& set = sample();
    const bool wholeYear = state.range(0) != 0;
    qel::test::TempFolder folder;
    qel::report::RunOptions options;
    options.destination = qel::report::Destination::PdfFile;
    options.filePath = folder.file(QStringLiteral("statements.pdf"));
    options.streamPages = true;
    resetPeak();
    QElapsedTimer clock;
    int pages = 0;
    for (auto _ : state) {
        clock.start();
        qel::report::ReportRun report(options);
        const StatementRunDelivery delivery = RunContributionStatements(set.connection, statementChoices(set.accounts, wholeYear), report, {});
        if (delivery.report.outcome != qel::report::RunOutcome::Delivered)
            state.SkipWithError("the run was not delivered");
        pages = delivery.report.pages;
    }
    pdfSeconds()[statementsName(wholeYear)] = clock.nsecsElapsed() / 1e9;
    state.counters["pages"] = pages;
    state.counters["peakMB"] = statusMB("VmHWM:");
}

void BM_StatementsToPreview(benchmark::State& state)
{
    PreviewSet& set = sample();
    const bool wholeYear = state.range(0) != 0;
    const double before = statusMB("VmRSS:");
    resetPeak();
    Viewer viewer;
    for (auto _ : state) {
        qel::report::RunOptions options;
        options.destination = qel::report::Destination::Preview;
        qel::report::ReportRun report(options);
        viewer.clock.start();
        const StatementRunDelivery delivery = RunContributionStatements(set.connection, statementChoices(set.accounts, wholeYear), report, {});
        if (delivery.report.outcome != qel::report::RunOutcome::Delivered)
            state.SkipWithError("the run was not delivered");
    }
    reportPreview(state, viewer, statementsName(wholeYear), before);
}

// The windows' runs: Begin clicked, the status row counting, the PDF file chosen when asked.
// Argument 0 runs to PDF, 1 to the preview.
struct WindowRun {
    qel::test::ScriptedPrompts prompts;
    qel::test::TempFolder folder;
    Viewer viewer;
    double before = statusMB("VmRSS:");

    WindowRun() { resetPeak(); }

    // Clicks Begin with `destination` checked; `shown` answers the preview.
    void begin(qel::widgets::PrintColumn& column, bool preview)
    {
        (preview ? column.Destination->rbScreen : column.Destination->rbPdf)->click();
        if (!preview)
            prompts.thenChooseSaveFile(folder.file(QStringLiteral("run.pdf")));
        viewer.clock.start();
        column.Begin->click();
        if (!preview)
            viewer.whole = viewer.clock.nsecsElapsed() / 1e9;
    }

    void report(benchmark::State& state, bool preview, const qel::widgets::PrintColumn& column, const std::string& name)
    {
        if (!preview) {
            pdfSeconds()[name] = viewer.whole;
            if (!QFile::exists(folder.file(QStringLiteral("run.pdf"))))
                state.SkipWithError(qPrintable(QStringLiteral("the PDF file was not written: ") + column.Status.status->text() + prompts.lastText()));
        } else {
            if (viewer.pages == 0)
                state.SkipWithError("the preview was not shown");
            reportPreview(state, viewer, name, before);
        }
        state.counters["names"] = column.Status.count->text().trimmed().toDouble();
    }
};

void BM_NamesWindow(benchmark::State& state)
{
    sample();
    const bool preview = state.range(0) != 0;
    WindowRun run;
    for (auto _ : state) {
        TPrintNamesForm form(sample().connection);
        form.show();
        emit form.findChild<QComboBox*>(QStringLiteral("OutputFormCombo"))
            ->activated(OutputFormNumber(OutputForm::NameAddressPhone));
        run.begin(*form.Column, preview);
        run.report(state, preview, *form.Column, "names window");
    }
}

void BM_StatementsWindow(benchmark::State& state)
{
    PreviewSet& set = sample();
    const bool preview = state.range(0) != 0;
    qel::core::ContribAccountsList = set.accounts;
    WindowRun run;
    for (auto _ : state) {
        TStatementsForm form(set.connection);
        form.FormShow();
        form.StatementsCombo->setCurrentIndex(0);
        form.ReportDateEdit->setDate(QDate(2009, 6, 30));
        form.PriorEdit->setDate(QDate(2008, 7, 1));
        form.FromEdit->setDate(QDate(2009, 6, 1));
        form.ToEdit->setDate(QDate(2009, 6, 30));
        run.begin(*form.Column, preview);
        run.report(state, preview, *form.Column, "june window");
    }
}

// Each preview after its run to PDF; argument 0 is June's detail, 1 the whole year's.
BENCHMARK(BM_NamesToPdf)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_NamesToPreview)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StatementsToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StatementsToPreview)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_NamesWindow)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StatementsWindow)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv, nullptr, [] { sampleHolder().reset(); });
}
