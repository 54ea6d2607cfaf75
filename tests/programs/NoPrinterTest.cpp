// On a workstation with no printer installed (the office prints from another machine, or wants a
// PDF file to send) no report window ends in a dead end: "Printer" is shown disabled with the
// reason and is never the window's choice, every run reaches the preview (which prints to a PDF
// file) or a PDF file, and a run that delivered nothing never reads "Finished.".
#include "members/MembersDataModule.h"

#include "attendance/reports/TPrintAttTotalsForm.h"
#include "attendance/reports/TPrintVisitorAttendanceForm.h"
#include "contributions/breakdown/TBreakdownChartForm.h"
#include "contributions/breakdown/TGivingBreakdownForm.h"
#include "contributions/deposit/TDepositRegisterForm.h"
#include "contributions/reports/TGenSysRepsForm.h"
#include "contributions/utilities/PlainListPrintout.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/childregistry/TChildRegistryForm.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "members/envelopes/TPrintSingleEnvForm.h"
#include "members/organizations/TOrgForm.h"
#include "members/profile/TPrintProfileForm.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrintStatusRow.h"
#include "widgets/TOutputOptionsForm.h"
#include "modules/places/TSchedulePlacesForm.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/ui/ModalShow.h"
#include "printing/stationery/TPrintRetEnvForm.h"
#include "printing/window/TPrintNamesForm.h"
#include "printing/stationery/TPrintReturnLabelsForm.h"
#include "printing/stationery/TResponseCardsForm.h"
#include "prospects/family/TInterestFileForm.h"
#include "support/MemoryPickListStore.h"
#include "support/ScriptedPrompts.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"

#include "ReportWindows.h"

#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using namespace qel::core;
using namespace qel::contributions;
using namespace qel::attendance;
using namespace qel::printing;
using namespace qel::prospects;
using namespace qel::modules;
using namespace qel::widgets;
using namespace qel::members;
using qel::report::Destination;
using qel::report::RunOutcome;

namespace {

class NoPrinterTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // The machine's own answer: a bare test machine has no printer.
        qel::report::assumePrinterInstalled(std::nullopt);
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "this machine has a printer";
        ASSERT_FALSE(qel::report::printerInstalled());
    }

    qel::test::MemoryPickListStore pickLists;
    qel::test::ScriptedPrompts prompts;
};

// Every destination of a window: "Printer" disabled with the reason and not chosen, the screen or
// a PDF file within reach.
void expectNoDeadEnd(const char* name, QWidget& window)
{
    const auto groups = window.findChildren<DestinationGroup*>();
    EXPECT_FALSE(groups.isEmpty()) << name << " shows no destination";
    for (DestinationGroup* group : groups) {
        EXPECT_FALSE(group->rbPrinter->isEnabled()) << name;
        EXPECT_EQ(group->rbPrinter->toolTip(), qel::report::noPrinterText()) << name;
        EXPECT_NE(group->Chosen(), DestinationGroup::Choice::Printer) << name;
        EXPECT_NE(group->ReportDestination(), Destination::Printer) << name;
        EXPECT_NE(group->rbPdf, nullptr) << name << " offers no PDF file";
    }
}

TEST_P(NoPrinterTest, EveryReportWindowOffersTheScreenAndAPdfFileAndNoDeadPrinter)
{
    qel::db::Table organizations(db, *schema::findTable("Organizations"));
    std::vector<WindowOpener> windows = {
        {"interest file", [] { return std::make_unique<TInterestFileForm>(nullptr); }},
        {"giving breakdown", [this] { return std::make_unique<TGivingBreakdownForm>(db, *dm->tbGiving); }},
        {"deposit register", [this] { return std::make_unique<TDepositRegisterForm>(db); }},
        {"general system reports", [this] { return std::make_unique<TGenSysRepsForm>(db); }},
        {"attendance totals", [this] { return std::make_unique<TPrintAttTotalsForm>(db); }},
        {"visitor attendance", [this] { return std::make_unique<TPrintVisitorAttendanceForm>(db); }},
        {"organizations", [&] { return std::make_unique<TOrgForm>(db, organizations); }},
        {"child registry", [this] { return std::make_unique<TChildRegistryForm>(db, 1); }},
        {"profile", [this] { return std::make_unique<TPrintProfileForm>(db, 1, 1); }},
        {"single envelope", [this] { return std::make_unique<TPrintSingleEnvForm>(db); }},
        {"envelope definition", [] { return std::make_unique<TEnvelopeDefinitionForm>(); }},
        {"response cards", [] { return std::make_unique<TResponseCardsForm>(); }},
        {"return labels", [this] { return std::make_unique<TPrintReturnLabelsForm>(db); }},
        {"return envelopes", [] { return std::make_unique<TPrintRetEnvForm>(); }},
        {"output options", [] { return std::make_unique<TOutputOptionsForm>(); }},
        {"print names", [this] { return std::make_unique<TPrintNamesForm>(db); }},
    };
    for (WindowOpener& report : ReportWindows(db, *dm, pickLists))
        windows.push_back(std::move(report));
    for (const auto& [name, open] : windows) {
        const std::unique_ptr<QWidget> window = open();
        expectNoDeadEnd(name, *window);
    }
}

// A window whose stored choice is the printer shows the screen, and stores the printer again.
TEST_P(NoPrinterTest, AStoredPrinterChoiceShowsTheScreenAndIsKept)
{
    DestinationGroup group(nullptr, {.pdf = true, .disk = true});
    group.Choose(DestinationGroup::Choice::Printer);
    EXPECT_EQ(group.Chosen(), DestinationGroup::Choice::Screen);
    EXPECT_EQ(group.SavedChoice(), DestinationGroup::Choice::Printer);
    group.rbPrinter->setEnabled(true);  // an output form that prints enables it: it stays off
    EXPECT_FALSE(group.rbPrinter->isEnabled());
    group.rbPdf->click();
    EXPECT_EQ(group.SavedChoice(), DestinationGroup::Choice::Pdf);
    group.Choose(DestinationGroup::Choice::Printer);
    group.Choose(DestinationGroup::Choice::Screen);
    EXPECT_EQ(group.SavedChoice(), DestinationGroup::Choice::Screen);
}

// The runs: each reaches the preview (which prints to a PDF file) or a PDF file; the status of a
// run that delivered nothing never reads "Finished.".
TEST_P(NoPrinterTest, EveryRunReachesThePreviewOrAPdfFileAndNothingDeliveredIsNotFinished)
{
    const qel::test::TempFolder folder;
    QStringList previews;
    const qel::ui::ModalShowOverride shown([&previews](QDialog& dialog) {
        if (auto* preview = qobject_cast<qel::report::ReportPreviewDialog*>(&dialog))
            previews << preview->windowTitle();
        return int(QDialog::Accepted);
    });
    const auto keep = [&previews](std::shared_ptr<const qel::report::ReportDocument>, const QString& title) {
        previews << title;
    };

    // "Print" of the breakdown chart.
    {
        TBreakdownChartForm chart({GivingRange{}});
        EXPECT_EQ(chart.PrintButtonClick().outcome, RunOutcome::Delivered);
        ASSERT_EQ(previews.size(), 1);
    }
    // The account-scan lists go to the printer where there is one.
    {
        qel::report::RunOptions toPrinter;
        toPrinter.destination = Destination::Printer;
        EXPECT_EQ(PrintPlainList(QStringLiteral("Scan"), QStringLiteral("Accounts List"), {QStringLiteral("General")}, toPrinter)
                      .outcome,
                  RunOutcome::Delivered);
        ASSERT_EQ(previews.size(), 2);
        EXPECT_EQ(previews.last(), QStringLiteral("Accounts List"));
    }
    // A window's run to the printer it cannot reach, then to a PDF file.
    {
        TSchedulePlacesForm places(db);
        places.Column->PreviewHandler = keep;
        places.findChild<QRadioButton*>(QStringLiteral("rbRequestForm"))->setChecked(true);
        places.Column->Destination->rbPrinter->setChecked(true);
        places.BeginPrinting();
        ASSERT_EQ(previews.size(), 3);
        EXPECT_EQ(previews.last(), QStringLiteral("Reservations Preview"));

        const QString pdf = folder.file(QStringLiteral("request.pdf"));
        prompts.thenChooseSaveFile(pdf);
        places.Column->Destination->rbPdf->setChecked(true);
        places.BeginPrinting();
        QFile written(pdf);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    }
}

// The status row after a run: what delivered nothing reads idle (or aborted), never finished; a
// file is named.
TEST_P(NoPrinterTest, TheStatusRowTellsWhatARunDelivered)
{
    struct Case {
        RunOutcome outcome;
        const char* filePath;
        const char* statusBefore;
        const char* status;
        const char* count;
    };
    const Case cases[] = {
        {RunOutcome::Cancelled, "", "  Finished.", "  Printing Status", "  Idle"},
        {RunOutcome::Failed, "", "  Names Printed", "  Printing Status", "  Idle"},
        {RunOutcome::Empty, "", "  Finished.", "  Printing Status", "  Idle"},
        {RunOutcome::Delivered, "", "  Finished.", "  Finished.", "  11"},
        {RunOutcome::Delivered, "/home/office/Clerk.pdf", "  Finished.", "  Saved to Clerk.pdf", "  11"},
        {RunOutcome::Delivered, "", " Printing Aborted!", " Printing Aborted!", "  11"},
        {RunOutcome::Cancelled, "", " Printing Aborted!", " Printing Aborted!", "  Idle"},
    };
    QWidget window;
    const PrintStatusRow row = MakePrintStatusRow(&window, "Gauge");
    for (const Case& c : cases) {
        row.status->setText(QString::fromLatin1(c.statusBefore));
        row.count->setText(QStringLiteral("  11"));
        row.progress->setRange(0, 11);
        row.progress->setValue(11);
        ShowRunEnd(row.status, row.count, row.progress, {c.outcome, QString(), 1, QString::fromLatin1(c.filePath)});
        EXPECT_EQ(row.status->text(), QString::fromLatin1(c.status)) << c.statusBefore << " " << int(c.outcome);
        EXPECT_EQ(row.count->text(), QString::fromLatin1(c.count)) << c.statusBefore << " " << int(c.outcome);
        EXPECT_EQ(row.progress->value() == 11, c.outcome == RunOutcome::Delivered);
    }
    // A window without a count panel shows "  Idle" in its status panel.
    row.status->setText(QStringLiteral("  Done."));
    ShowRunEnd(row.status, nullptr, nullptr, {RunOutcome::Failed, QString(), 0, {}});
    EXPECT_EQ(row.status->text(), QStringLiteral("  Idle"));
}

INSTANTIATE_TEST_SUITE_P(Engine, NoPrinterTest, ::testing::Values(qel::test::Backend::SQLite), qel::test::backendName);

} // namespace
