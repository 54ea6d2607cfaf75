// Year-to-date statements of every giver from the `statements` tool, run as a fresh process as a
// user runs it (report date 2009-06-30, current period June 2009, prior period from 2008-07-01,
// numbered from 1, the bench's return address, to a PDF file); the time runs from the start of the
// process to its end. Beside it the plain loop (PlainStatementLoop.h) with the same choices, also a
// fresh process: this program started again with `--plain-statements <folder> <pdf>`. At 2,500,
// 10,000 and 20,000 families, each size in five pairs (one in the test run's small runs), tool
// first. Prints the tool/plain ratio of each pair and their least, middle and greatest (goal: at
// most 1.1). The sets: YearOfGiftsSet.h.

#include "BenchStatementChoices.h"
#include "PlainStatementLoop.h"
#include "StatementPairs.h"
#include "WidgetBenchMain.h"
#include "YearOfGiftsSet.h"

#include "platform/report/PageBufferHeap.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstring>

using namespace qel::contributions;

namespace {

const char* const PlainOption = "--plain-statements";

StatementRunChoices yearToDate(const QStringList& accounts)
{
    return BenchStatementChoices(int(StatementType::YearToDate), accounts, QDate(2009, 6, 1));
}

// Runs `program` with `arguments` to its end, timed; a program that could not run, ended with an
// error or wrote no `pdf` ends the benchmark with an error.
void runProcess(benchmark::State& state, const QString& program, const QStringList& arguments, const QString& pdf)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(-1);
    state.PauseTiming();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFile::exists(pdf))
        state.SkipWithError(qPrintable(QStringLiteral("%1 did not write its PDF file: %2 %3")
                                           .arg(QFileInfo(program).fileName(), process.errorString(),
                                                QString::fromLocal8Bit(process.readAllStandardError()))));
    QFile::remove(pdf);
    state.ResumeTiming();
}

void BM_Tool(benchmark::State& state)
{
    YearOfGiftsSet& set = YearOfGiftsSample(int(state.range(0)));
    const StatementRunChoices c = yearToDate(set.accounts);
    qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("statements.pdf"));
    const auto date = [](const QDate& day) { return day.toString(Qt::ISODate); };
    const QStringList arguments = {set.folder,
                                   QStringLiteral("--type"), QString::number(int(c.statementType)),
                                   QStringLiteral("--date"), date(c.reportDate),
                                   QStringLiteral("--from"), date(c.periodStart),
                                   QStringLiteral("--to"), date(c.periodEnd),
                                   QStringLiteral("--prior"), date(c.priorStart),
                                   QStringLiteral("--number"), QString::number(c.startingNumber),
                                   QStringLiteral("--return"), QStringList(c.returnAddress.begin(), c.returnAddress.end()).join(QLatin1Char('|')),
                                   QStringLiteral("--pdf"), pdf};
    const QString tool = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../devtools/statements"));
    for (auto _ : state)
        runProcess(state, tool, arguments, pdf);
}

void BM_PlainProcess(benchmark::State& state)
{
    YearOfGiftsSet& set = YearOfGiftsSample(int(state.range(0)));
    qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("plain.pdf"));
    for (auto _ : state)
        runProcess(state, QCoreApplication::applicationFilePath(), {QString::fromLatin1(PlainOption), set.folder, pdf}, pdf);
}

// The plain program: opens the set read-only with Qt's own driver, as the tool opens it, and runs
// the plain loop with the tool's choices.
int runPlainProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QDir(arguments.value(2)).filePath(QStringLiteral("QEL2009.ADD")));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    try {
        QSqlQuery lists(QStringLiteral("SELECT \"ContribAccountsPickList\" FROM \"PickLists\""), db);
        const QStringList accounts = lists.next() ? lists.value(0).toString().split(QStringLiteral("\r\n")) : QStringList();
        const StatementRunChoices c = yearToDate(accounts);
        const PlainStatementRun run{int(c.statementType), c.priorStart, c.periodStart, c.periodEnd,
                                    c.reportDate,         c.accounts,   c.returnAddress};
        qel::report::KeepPageBuffersInHeap();
        return RunPlainStatements(db, run, arguments.value(3)) > 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], PlainOption) == 0) {
        // The plain process runs as the tool runs without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return runPlainProgram(argc, argv);
    }
    RegisterStatementPairs("BM_Tool", BM_Tool, "BM_PlainProcess", BM_PlainProcess);
    StatementPairsReporter reporter("the statements tool", "the plain loop", "BM_PlainProcess");
    return RunWidgetBenchmarks(argc, argv, &reporter, [] { YearOfGiftsSets().clear(); });
}
