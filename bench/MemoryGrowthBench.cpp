// The peak memory of whole runs as the set grows: each run in a process of its own (this program
// started again with `--run <run> <folder>`), which prints its peak resident memory when the run
// is over, at 2,500, 20,000 and 100,000 families:
// - statements of June 2009 after a prior period from 7/1/2008, the detail statement (type 0), the
//   year-to-date statement (type 3) and pledge statement #4 with the report-period statement for
//   givers without a pledge (type 8), to a PDF file; the detail statement to the preview window,
//   open from its first page while the run counts the rest and closed once the run is over;
// - Print names of every name: mailing labels 3-up, the bulk-mail presort of the same labels and
//   full information by family, to a PDF file; the mail merge and the ASCII export, to a file;
// - the deposit register ("Register") of the first Sunday of June 2009, the largest deposit of the
//   month, to a PDF file, in entry order and in name order (deposit-alpha, read as a run to a file
//   reads it);
// - beside them, two plain programs with Qt alone: the plain statement loop (PlainStatementLoop.h,
//   which holds every giver's sums and page head) and a plain run of labels that reads the names
//   in order on one forward query and writes each sheet as it is full.
// Prints a table of the peaks by size with the growth from 20,000 to 100,000 families (goal: a
// run's memory flat from 20,000 to 100,000 families, within a fifth), and the presort's time as a
// multiple of the labels' at each size (goal: within 1.2x). The sets: YearOfGiftsSet.h
// (QEL_STATEMENT_SETS names the folder of sets made once with `sampledata --families N
// --year-of-gifts <sets>/N`).

#include "BenchStatementChoices.h"
#include "ChildRun.h"
#include "PlainStatementLoop.h"
#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "YearOfGiftsSet.h"

#include "contributions/deposit/DepositGifts.h"
#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/picklists/PickListNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/report/PageBufferHeap.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/PreviewPages.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "widgets/PrintStatusDisplay.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const RunOption = "--run";

constexpr int GrowthFamilies[] = {2500, 20000, 100000};

// The runs, in the order of the table.
const char* const Runs[] = {"statements-0", "statements-3", "statements-8", "preview", "labels", "presort", "merge",
                            "ascii", "fullinfo", "deposit", "deposit-alpha", "plain-statements", "plain-labels"};

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

int statements(const QString& folder, int type, const QString& pdf)
{
    YearOfGiftsSet set(folder);
    using namespace qel::contributions;
    const StatementRunChoices choices = BenchStatementChoices(type, set.accounts, QDate(2009, 6, 1));
    qel::report::RunOptions options;
    options.destination = qel::report::Destination::PdfFile;
    options.filePath = pdf;
    options.streamPages = true;
    qel::report::ReportRun report(options);
    const StatementRunDelivery delivery = RunContributionStatements(set.connection, choices, report, {});
    return delivery.report.outcome == qel::report::RunOutcome::Delivered ? 0 : 1;
}

// The window is shown (offscreen) from the first page on and takes the pages as they are finished;
// the peak is that of the run with every page in the window.
int statementsToPreview(const QString& folder)
{
    YearOfGiftsSet set(folder);
    using namespace qel::contributions;
    const StatementRunChoices choices = BenchStatementChoices(0, set.accounts, QDate(2009, 6, 1));
    qel::report::RunOptions options;
    options.destination = qel::report::Destination::Preview;
    qel::report::ReportRun report(options);
    int pages = 0;
    const qel::ui::ModalShowOverride closed([&pages](QDialog& dialog) {
        if (auto* preview = qobject_cast<qel::report::ReportPreviewDialog*>(&dialog))
            pages = preview->pages().pageCount();
        return int(QDialog::Rejected);
    });
    const StatementRunDelivery delivery = RunContributionStatements(set.connection, choices, report, {});
    std::printf("%d pages in the preview\n", pages);
    return delivery.report.outcome == qel::report::RunOutcome::Delivered && pages > 0 ? 0 : 1;
}

int depositRegister(const QString& folder, const QString& pdf, int sort)
{
    YearOfGiftsSet set(folder);
    using namespace qel::contributions;
    tDepositPrint print;
    print.Deposit = QStringLiteral("2009-06-07");
    print.ReportDate = QStringLiteral("6/30/2009");
    print.Accounts = set.accounts;
    qel::report::RunOptions options;
    options.destination = qel::report::Destination::PdfFile;
    options.filePath = pdf;
    options.streamPages = true;
    qel::report::ReportRun report(options);
    DepositGifts gifts(set.connection, print.Deposit, print.Type, sort, qel::db::RowsByKey::BatchSize,
                       DepositGifts::NeverWalked);
    const qel::report::RunResult result = report.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
        DrawDepositRegister(canvas, print, [&] { return gifts.next(); }, [&](int) { return run.keepGoing(); });
    });
    return result.outcome == qel::report::RunOutcome::Delivered ? 0 : 1;
}

int printNames(const QString& folder, const QString& run, const QString& file)
{
    using namespace qel::printing;
    YearOfGiftsSet set(folder);
    qel::core::Program().DataPath = folder;
    tPrintParms parms;
    parms.SetDefaults();
    PrintRequest request;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    request.destination = PrintDestination::Pdf;
    if (run == QLatin1String("labels") || run == QLatin1String("presort")) {
        request.selection.outputForm = OutputForm::MailingLabels;
        request.choices.labelType = LabelType::ThreeUp;
        request.choices.bulkMail = run == QLatin1String("presort");
    } else if (run == QLatin1String("merge")) {
        request.selection.outputForm = OutputForm::MailMerge;
        request.choices.mergeFields.fill(true);
    } else if (run == QLatin1String("ascii")) {
        request.selection.outputForm = OutputForm::ASCIIExport;
        for (int field = 0; field < 20; ++field)
            request.choices.asciiFields << field;
    } else {
        request.selection.outputForm = OutputForm::FullInformation;
        request.selection.fullInfoByFamily = true;
        request.choices.fullInfo.byFamily = true;
    }
    qel::test::ScriptedPrompts prompts;
    const qel::ui::PromptsOverride answers(prompts);
    // The shipped ZIP-to-ADC table is a partial one: the presort asks first.
    if (request.choices.bulkMail)
        prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("partial"));
    prompts.thenChooseSaveFile(file);
    qel::widgets::PrintStatusDisplay display;
    PrintRunDriver driver(set.connection, display);
    const PrintOutcome outcome = driver.BeginPrinting(request);
    if (outcome.kind == PrintOutcome::Kind::Delivered || outcome.kind == PrintOutcome::Kind::Exported)
        return 0;
    std::fprintf(stderr, "the run ended as %d: %s %s\n", int(outcome.kind), qPrintable(outcome.message),
                 qPrintable(prompts.lastText()));
    return 1;
}

int plainStatements(const QString& folder, const QString& pdf)
{
    const QSqlDatabase db = plain::openSet(folder);
    QSqlQuery lists(QStringLiteral("SELECT \"ContribAccountsPickList\" FROM \"PickLists\""), db);
    const QStringList accounts = lists.next() ? lists.value(0).toString().split(QStringLiteral("\r\n")) : QStringList();
    const qel::contributions::StatementRunChoices c = BenchStatementChoices(3, accounts, QDate(2009, 6, 1));
    const PlainStatementRun run{3, c.priorStart, c.periodStart, c.periodEnd, c.reportDate, c.accounts, c.returnAddress};
    qel::report::KeepPageBuffersInHeap();
    return RunPlainStatements(db, run, pdf) > 0 ? 0 : 1;
}

// Every name in name order with its household's address, 30 labels a sheet, each sheet written
// as it is full.
int plainLabels(const QString& folder, const QString& pdf)
{
    const QSqlDatabase db = plain::openSet(folder);
    QSqlQuery rows = plain::prepared(
        db, QStringLiteral("SELECT i.\"First Name\", i.\"Last Name\", f.\"resAddress1\", f.\"resCity\", f.\"resState\", "
                           "f.\"resZip\" FROM \"Individuals\" i JOIN \"FamilyRecords\" f "
                           "ON f.\"Family ID Num\" = i.\"Family ID Num\" "
                           "ORDER BY lower(i.\"Last Name\"), lower(i.\"Goes By\"), i.\"Indiv ID Num\""));
    plain::run(rows, {});
    plain::PdfSheet sheet(pdf);
    plain::Page& page = *sheet.page;
    for (int label = 0; rows.next(); ++label) {
        if (label > 0 && label % 30 == 0)
            sheet.writer.newPage();
        const double x = 0.3 + 2.75 * (label % 3);
        const double y = 0.7 + 1.0 * (label % 30 / 3);
        page.left(x, y, rows.value(0).toString().trimmed() + QLatin1Char(' ') + rows.value(1).toString().trimmed());
        page.left(x, y + 0.17, rows.value(2).toString().trimmed());
        page.left(x, y + 0.34, rows.value(3).toString().trimmed() + QStringLiteral(", ") + rows.value(4).toString().trimmed()
                                   + QStringLiteral("  ") + rows.value(5).toString().trimmed());
    }
    return 0;
}

int runOne(const QString& run, const QString& folder)
{
    qel::test::TempFolder out;
    qel::core::Program().SystemDir = out.path();
    const QString pdf = out.file(QStringLiteral("run.pdf"));
    int result = 1;
    if (run.startsWith(QLatin1String("statements-")))
        result = statements(folder, run.right(1).toInt(), pdf);
    else if (run == QLatin1String("plain-statements"))
        result = plainStatements(folder, pdf);
    else if (run == QLatin1String("plain-labels"))
        result = plainLabels(folder, pdf);
    else if (run == QLatin1String("preview"))
        result = statementsToPreview(folder);
    else if (run == QLatin1String("deposit") || run == QLatin1String("deposit-alpha"))
        result = depositRegister(folder, pdf, run == QLatin1String("deposit") ? 0 : 1);
    else
        result = printNames(folder, run, run == QLatin1String("merge") || run == QLatin1String("ascii")
                                                  ? out.file(QStringLiteral("export.txt"))
                                                  : pdf);
    std::printf("peak %.1f MiB\n", peakResidentMB());
    return result;
}

// --- The parent ---------------------------------------------------------------------------------

void BM_Run(benchmark::State& state, const char* run)
{
    RunChild(state, RunOption, run, QStringLiteral("peak ([0-9.]+) MiB"), "peakMiB");
}

// The peaks by run and size, with the growth from 20,000 to 100,000 families.
class GrowthReporter : public RunTimesReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // "BM_Run/labels/20000/iterations:1/real_time"
            const std::string name = run.benchmark_name();
            const size_t first = name.find('/');
            const size_t second = name.find('/', first + 1);
            const std::string what = name.substr(first + 1, second - first - 1);
            const int families = std::stoi(name.substr(second + 1));
            if (const auto peak = run.counters.find("peakMiB"); peak != run.counters.end())
                peaks_[what][families] = peak->second.value;
            seconds_[what][families] = run.GetAdjustedRealTime();
        }
        RunTimesReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        RunTimesReporter::Finalize();
        std::printf("\nPeak memory (MiB) and seconds of each whole run, by families (load at the end: %s):\n",
                    loadAverage().c_str());
        std::printf("  %-17s %17s %17s %17s   %s\n", "run", "2,500", "20,000", "100,000", "100,000 / 20,000");
        for (const char* run : Runs) {
            const auto found = peaks_.find(run);
            if (found == peaks_.end())
                continue;
            std::printf("  %-17s", run);
            for (const int families : GrowthFamilies) {
                const auto peak = found->second.find(families);
                if (peak == found->second.end())
                    std::printf(" %17s", "-");
                else
                    std::printf("  %6.1f (%6.1f s)", peak->second, seconds_[run][families]);
            }
            const auto mid = found->second.find(20000);
            const auto top = found->second.find(100000);
            if (mid != found->second.end() && top != found->second.end() && mid->second > 0)
                std::printf("   %.2fx", top->second / mid->second);
            std::printf("\n");
        }
        const auto labels = seconds_.find("labels");
        const auto presort = seconds_.find("presort");
        if (labels == seconds_.end() || presort == seconds_.end())
            return;
        std::printf("  presort / labels ");
        for (const int families : GrowthFamilies) {
            const auto plain = labels->second.find(families);
            const auto sorted = presort->second.find(families);
            if (plain == labels->second.end() || sorted == presort->second.end() || plain->second <= 0)
                std::printf(" %17s", "-");
            else
                std::printf(" %16.2fx", sorted->second / plain->second);
        }
        std::printf("\n");
    }

private:
    std::map<std::string, std::map<int, double>> peaks_;
    std::map<std::string, std::map<int, double>> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], RunOption) == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        try {
            return runOne(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    for (const char* run : Runs)
        for (const int families : GrowthFamilies)
            benchmark::RegisterBenchmark((std::string("BM_Run/") + run).c_str(), BM_Run, run)
                ->Arg(families)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kSecond);
    GrowthReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter, [] { YearOfGiftsSets().clear(); });
}
