// The first Begin of the general system reports window after the program starts: the one-page
// "Year To Date General Summary" of June 2009 (prior period from 7/1/2008) to the preview, in a
// fresh process that opens the set as the program does, shows the window and clicks Begin; the
// time runs from the click to the preview's page painted. Beside it the plain sums over the same
// splits that a careful programmer would write with Qt alone (prior and report period per account:
// the splits read in their stored order, each with its gift by number, which beats the date index
// when the dates hold most of the gifts, as the year does here, and added up as they come, which
// costs less than the engine's grouping of them), also in a fresh
// process: this program started again with `--plain <folder>`, timed from the opening of its own
// connection to the last row read. Each process is the first to read
// the set since it started (the operating system's file cache is warm alike for both). At 2,500,
// 10,000 and 20,000 families, each size in five pairs (one in the test run's small runs), window
// first. Prints the window/plain ratio of each pair and their least, middle and greatest (goal: at
// most 1.5). The sets: YearOfGiftsSet.h.

#include "StatementPairs.h"
#include "WidgetBenchMain.h"
#include "YearOfGiftsSet.h"

#include "contributions/reports/TGenSysRepsForm.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListNames.h"
#include "platform/report/PreviewPages.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ModalShow.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "widgets/PrintColumn.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstring>
#include <utility>

using namespace qel::contributions;

namespace {

const char* const WindowOption = "--window";
const char* const PlainOption = "--plain";

const QDate PriorStart(2008, 7, 1);
const QDate PeriodStart(2009, 6, 1);
const QDate PeriodEnd(2009, 6, 30);

// Runs this program again with `option` on the set of `state`'s size and takes the seconds it
// prints as the run's time; a process that failed ends the benchmark with an error.
void runSide(benchmark::State& state, const char* option)
{
    const YearOfGiftsSet& set = YearOfGiftsSample(int(state.range(0)));
    for (auto _ : state) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(option), set.folder});
        bool timed = false;
        const double seconds = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
                                       && process.exitCode() == 0
                                   ? process.readAllStandardOutput().trimmed().toDouble(&timed)
                                   : 0;
        if (!timed) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 failed: %2 %3")
                                               .arg(QString::fromLatin1(option), process.errorString(),
                                                    QString::fromLocal8Bit(process.readAllStandardError()))));
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_Window(benchmark::State& state)
{
    runSide(state, WindowOption);
}

void BM_Plain(benchmark::State& state)
{
    runSide(state, PlainOption);
}

// The window's process: the set opened as the program opens it, the window shown with the
// summary's dates, Begin clicked; prints the seconds from the click to the preview's page painted.
int runWindow(const QString& folder)
{
    YearOfGiftsSet set(folder);
    const qel::test::TempFolder programFolder;
    qel::core::Program().SystemDir = programFolder.path();
    qel::core::Program().DataPath = set.folder;
    qel::core::Program().DictionaryPath = set.dictionary();
    qel::core::ContribAccountsList = set.accounts;
    qel::test::ScriptedPrompts prompts;
    TGenSysRepsForm form(set.connection);
    form.show();
    form.FormShow();
    form.ReportDateEdit->setDate(PeriodEnd);
    form.FromEdit->setDate(PeriodStart);
    form.ToEdit->setDate(PeriodEnd);
    form.PriorStartEdit->setDate(PriorStart);
    QElapsedTimer clock;
    double seconds = -1;
    // The preview shown and its page painted (into a picture, as into a window's backing store),
    // then closed in place of its wait.
    const qel::ui::ModalShowOverride preview([&](QDialog& window) {
        auto* dialog = qobject_cast<qel::report::ReportPreviewDialog*>(&window);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        QWidget* page = dialog->pages().viewport();
        QImage screen(page->size(), QImage::Format_RGB32);
        page->render(&screen);
        if (dialog->pages().paintedPages() > 0)
            seconds = double(clock.nsecsElapsed()) / 1e9;
        return int(QDialog::Accepted);
    });
    clock.start();
    form.Column->Begin->click();
    if (seconds < 0 || form.Column->LastRun->pages != 1) {
        std::fprintf(stderr, "no page was shown: %s\n", qPrintable(prompts.lastText()));
        return 1;
    }
    std::printf("%.6f\n", seconds);
    return 0;
}

// The plain process: Qt's own driver on a connection of its own, every split of the dates read and added up.
int runPlain(const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("QEL2009.ADD")));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    QSqlQuery lines(db);
    lines.setForwardOnly(true);
    lines.prepare(QStringLiteral("SELECT s.\"Account\", r.\"Con Date\" < ?, s.\"Amount\" "
                                 "FROM \"ContribSplits\" s NOT INDEXED CROSS JOIN \"ContribRecords\" r "
                                 "ON r.\"Con ID Num\" = s.\"Con ID Num\" WHERE r.\"Con Date\" >= ? AND r.\"Con Date\" <= ?"));
    for (const QDate& day : {PeriodStart, PriorStart, PeriodEnd})
        lines.addBindValue(day.toString(Qt::ISODate));
    if (!lines.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(lines.lastError().text()));
        return 1;
    }
    // Prior and report period by account as stored.
    QHash<QString, std::pair<qint64, qint64>> sums;
    while (lines.next()) {
        auto& sum = sums[lines.value(0).toString()];
        (lines.value(1).toBool() ? sum.first : sum.second) += lines.value(2).toLongLong();
    }
    qint64 total = 0;
    for (const auto& [prior, period] : std::as_const(sums))
        total += prior + period;
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (total == 0) {
        std::fprintf(stderr, "no gifts were summed\n");
        return 1;
    }
    std::printf("%.6f\n", seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && (std::strcmp(argv[1], WindowOption) == 0 || std::strcmp(argv[1], PlainOption) == 0)) {
        QApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        return std::strcmp(argv[1], WindowOption) == 0 ? runWindow(folder) : runPlain(folder);
    }
    RegisterStatementPairs("BM_Window", BM_Window, "BM_Plain", BM_Plain, true);
    StatementPairsReporter reporter("the window's first Begin", "the plain sums", "BM_Plain", 1.5);
    return RunWidgetBenchmarks(argc, argv, &reporter, [] { YearOfGiftsSets().clear(); });
}
