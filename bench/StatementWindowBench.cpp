// Year-to-date statements of every giver as the treasurer makes them: the statements window with
// "Year-to-date statement", report date 6/30/2009, current period 6/1/2009 to 6/30/2009, prior
// period from 7/1/2008 and "PDF file" chosen, Begin clicked and the file named when asked; the
// time runs from the click to the file written. Beside it, in the same process on the same set,
// the plain loop (PlainStatementLoop.h) with the window's choices. At 2,500, 10,000 and 20,000
// families, each size in five pairs (one in the test run's small runs), window first. Prints the
// window/plain ratio of each pair and their least, middle and greatest (goal: at most 1.1).
// The sets: YearOfGiftsSet.h.

#include "BenchSize.h"
#include "PlainStatementLoop.h"
#include "RunTimesReporter.h"
#include "StatementPairs.h"
#include "WidgetBenchMain.h"
#include "YearOfGiftsSet.h"

#include "contributions/statements/TStatementsForm.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListNames.h"
#include "platform/report/PageBufferHeap.h"
#include "platform/ui/DateEdit.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "widgets/PrintColumn.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace qel::contributions;

namespace {

// What the window leaves beside the program (its saved choices).
qel::test::TempFolder& programFolder()
{
    static qel::test::TempFolder folder;
    return folder;
}

// The window on the set, as the treasurer fills it in for June's year-to-date statements.
struct StatementsWindow {
    qel::test::ScriptedPrompts prompts;
    qel::test::TempFolder output;
    TStatementsForm form;

    explicit StatementsWindow(YearOfGiftsSet& set) : form(set.connection)
    {
        form.show();
        form.FormShow();
        form.StatementsCombo->setCurrentIndex(int(StatementType::YearToDate));
        form.ReportDateEdit->setDate(QDate(2009, 6, 30));
        form.FromEdit->setDate(QDate(2009, 6, 1));
        form.ToEdit->setDate(QDate(2009, 6, 30));
        form.PriorEdit->setDate(QDate(2008, 7, 1));
        form.Column->Destination->rbPdf->click();
    }

    QString pdf() const { return output.file(QStringLiteral("statements.pdf")); }
};

void useSet(YearOfGiftsSet& set)
{
    qel::core::Program().SystemDir = programFolder().path();
    qel::core::Program().DataPath = set.folder;
    qel::core::Program().DictionaryPath = set.dictionary();
    qel::core::ContribAccountsList = set.accounts;
}

void BM_Window(benchmark::State& state)
{
    YearOfGiftsSet& set = YearOfGiftsSample(int(state.range(0)));
    useSet(set);
    for (auto _ : state) {
        state.PauseTiming();
        StatementsWindow window(set);
        window.prompts.thenChooseSaveFile(window.pdf());
        state.ResumeTiming();
        window.form.Column->Begin->click();
        state.PauseTiming();
        if (!QFile::exists(window.pdf()))
            state.SkipWithError(qPrintable(QStringLiteral("the PDF file was not written: ") + window.prompts.lastText()));
        state.counters["statements"] = window.form.Column->Status.count->text().trimmed().toDouble();
        state.ResumeTiming();
    }
}

void BM_Plain(benchmark::State& state)
{
    YearOfGiftsSet& set = YearOfGiftsSample(int(state.range(0)));
    useSet(set);
    const StatementRunChoices choices = StatementsWindow(set).form.Choices();
    const PlainStatementRun run{int(choices.statementType), choices.priorStart, choices.periodStart, choices.periodEnd,
                                choices.reportDate,         choices.accounts,   choices.returnAddress};
    qel::test::TempFolder folder;
    // The window's run sets this for its PDF pages; the plain loop's time must not depend on
    // whether a run came before it.
    qel::report::KeepPageBuffersInHeap();
    for (auto _ : state)
        state.counters["statements"] = RunPlainStatements(set.connection.database(), run, folder.file(QStringLiteral("plain.pdf")));
}

} // namespace

int main(int argc, char** argv)
{
    RegisterStatementPairs("BM_Window", BM_Window, "BM_Plain", BM_Plain);
    StatementPairsReporter reporter("window", "plain loop", "BM_Plain");
    return RunWidgetBenchmarks(argc, argv, &reporter, [] { YearOfGiftsSets().clear(); });
}
