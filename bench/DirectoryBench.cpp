// A two-column church directory (Format B, last names in bold, markers, page numbers) of a
// 10,000-family sample set to a PDF file through the print run driver: the selection, the
// gathering of every household, the report canvas and the PDF writer. Reports pages per second.
// Beside it, the same set written as the Format B directory file (which should take less time
// than the printed directory) and as the electronic directory with every list, zip included
// (under a minute), and the one-family-per-page directory.
#include "PrintRunBench.h"
#include "WidgetBenchMain.h"

#include "core/ProgramState.h"
#include "platform/ui/Prompts.h"
#include "printing/outputs/EDirectoryExport.h"

#include <QDir>
#include <QFileInfo>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

// Answers the save dialog with one file and lets every message pass.
class SaveTo : public qel::ui::Prompts {
public:
    explicit SaveTo(QString file) : file_(std::move(file)) {}
    void warning(const QString&, const QString&) override {}
    void information(const QString&, const QString&) override {}
    void error(const QString&, const QString& text) override { errors << text; }
    qel::ui::Answer confirm(const QString&, const QString&, qel::ui::Buttons, qel::ui::MessageKind, int,
                            qel::ui::Stake) override
    {
        return qel::ui::Answer::Yes;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override { return file_; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QStringList errors;

private:
    QString file_;
};

PrintRunSampleSet& tenThousandFamilies()
{
    static PrintRunSampleSet sample(BenchSize(10000));
    return sample;
}

// Runs an export form of the window on the sample set; `output` is the file it writes.
void RunExport(benchmark::State& state, const tPrintParms& parms, PrintRequest request, const QString& output)
{
    PrintRunSampleSet& sample = tenThousandFamilies();
    sample.set.makeCurrent();
    SaveTo prompts(output);
    const qel::ui::PromptsOverride answering(prompts);
    PrintStatusDisplay display;
    PrintRunDriver driver(sample.connection, display);
    int names = 0;
    for (auto _ : state) {
        const PrintOutcome outcome = driver.BeginPrinting(request);
        if (outcome.kind != PrintOutcome::Kind::Exported || !prompts.errors.isEmpty() || !QFileInfo::exists(output))
            state.SkipWithError("the export was not written");
        names = outcome.names;
    }
    state.counters["families"] = names;
    state.counters["bytes"] = double(QFileInfo(output).size());
}

void BM_DirectoryFileFormatB(benchmark::State& state)
{
    Program().MemStatPickList = {QStringLiteral("Member"), QStringLiteral("Visitor")};
    tPrintParms parms;
    parms.SetDefaults();
    parms.setOutputForm(20);
    parms.setDirectoryFormat(1);
    parms.setInvertName(true);
    parms.setMemStatMarker(0, QStringLiteral("M"));
    PrintRequest request;
    request.selection.outputForm = OutputForm::ChurchDirectory;
    request.destination = PrintDestination::Disk;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    qel::test::TempFolder folder;
    RunExport(state, parms, request, folder.file(QStringLiteral("directory.txt")));
}
BENCHMARK(BM_DirectoryFileFormatB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EDirectoryEveryList(benchmark::State& state)
{
    tPrintParms parms;
    parms.SetDefaults();
    parms.setOutputForm(23);
    for (int list = 0; list < tPrintParms::EDirListCount; ++list)
        parms.setEDirList(list, true);
    PrintRequest request;
    request.selection.outputForm = OutputForm::EDirectoryExport;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    RunExport(state, parms, request, QDir(QString(Program().DataPath)).filePath(EDirArchiveName));
}
BENCHMARK(BM_EDirectoryEveryList)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TwoColumnDirectoryToPdf(benchmark::State& state)
{
    PrintRunSampleSet& sample = tenThousandFamilies();
    Program().MemStatPickList = {QStringLiteral("Member"), QStringLiteral("Visitor")};
    tPrintParms parms;
    parms.SetDefaults();
    parms.setOutputForm(20);
    parms.setDirectoryFormat(1);
    parms.setColumns(2);
    parms.setInvertName(true);
    parms.setLastNameBold(true);
    parms.setMemStatMarker(0, QStringLiteral("M"));
    parms.setOddPageNumber(3);
    parms.setEvenPageNumber(1);
    PrintRequest request;
    request.selection.outputForm = OutputForm::ChurchDirectory;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    request.choices.headline = QStringLiteral("Church Directory");
    RunToPdf(state, sample.connection, parms, request, "families");
}
BENCHMARK(BM_TwoColumnDirectoryToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same set as one family per half sheet (names, address, phones, birthdays, interests and
// directions of every household): its time per family should stay within twice the two-column
// directory's.
void BM_OneFamilyPagesToPdf(benchmark::State& state)
{
    PrintRunSampleSet& sample = tenThousandFamilies();
    tPrintParms parms;
    parms.SetDefaults();
    parms.setOutputForm(20);
    parms.setDirectoryFormat(7);
    PrintRequest request;
    request.selection.outputForm = OutputForm::ChurchDirectory;
    request.choices = PrintRunChoices::FromPrintParms(parms);
    RunToPdf(state, sample.connection, parms, request, "families");
}
BENCHMARK(BM_OneFamilyPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
