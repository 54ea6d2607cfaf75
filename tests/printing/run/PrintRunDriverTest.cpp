/*
 * Tests the print run driver on its own, with no window: a RecordingDisplay stands in for the
 * status panels, records every status text, count text and Abort state the run sets, and can call
 * AbortPrinting on the driver when a chosen count is shown. Each test builds a request from
 * ListRequest with the fixture's default parameters and the headline "Names", changes its
 * selection, choices or destination, calls BeginPrinting and checks the outcome's kind and flags,
 * the messages taken by ScriptedPrompts, and the previewed document or the written file. The
 * driver's hooks replace the preview, the print dialog, the choice of individuals and the export
 * routine, so each path runs without a person at the screen. The fixture runs once on each
 * backend, and two tests call DeliverEMailAddresses directly.
 */
#include "printing/params/OutputFormList.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"
#include "printing/run/PrintRunTable.h"

#include "members/lookup/MailMessage.h"
#include "platform/db/Query.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PreviewPages.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/ui/ModalShow.h"

#include "../PrintRequests.h"
#include "../PrintingSet.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace qel::printing;
using namespace qel::widgets;
using namespace qel::members;

namespace {

using qel::report::ReportDocument;
using Kind = qel::test::ScriptedPrompts::Kind;

// Records what the run shows and can press "&Abort Printing" at a given count.
class RecordingDisplay : public PrintStatusDisplay {
public:
    // Statuses are kept in the order they were set, so tests can check the sequence of a run or
    // only its last text.
    void setStatusText(const QString& text) override { statuses << text; }
    void setCountText(const QString& text) override
    {
        // The count is recorded before the abort check, so the count that triggers the abort is in
        // the list too.
        counts << text;
        // Count texts are two spaces and the number, so abortAt = 3 matches "  3". The abort is
        // then pressed from inside the run, during its own display update.
        if (abortAt && text == QStringLiteral("  %1").arg(*abortAt))
            driver->AbortPrinting();
        // This runs after each count, whether or not the count aborted the run; the preview test
        // uses it to press the preview window's Abort.
        if (counted)
            counted();
    }
    void setAbortEnabled(bool on) override { abortStates << on; }

    QStringList statuses, counts;
    QList<bool> abortStates;
    // Left unset, the display never aborts.
    std::optional<int> abortAt;
    std::function<void()> counted;  // after each count shown
    // Only dereferenced when abortAt matches, so it must be set before such a run; SetUp sets it
    // for every test.
    PrintRunDriver* driver = nullptr;
};

class PrintRunDriverTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // request() copies these parameters into every request, so each run starts from the
        // defaults unless a test changes them.
        parms.SetDefaults();
        display.driver = &driver;
        // The fixture's preview keeps the document in `previewed`, which keeps it alive after the
        // run; tests that need to see it released set their own preview.
        driver.hooks.preview = [this](std::shared_ptr<const ReportDocument> doc, const QString&) { previewed = doc; };
    }

    // The headline "Names" is why page texts and iterative headlines begin with "Names".
    PrintRequest request(OutputForm form) { return ListRequest(form, parms, QStringLiteral("Names")); }
    static QStringList pageTexts(const ReportDocument& doc, int page) { return PageTexts(doc, page); }

    PrintingSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    tPrintParms parms;
    RecordingDisplay display;
    // Members are built in declaration order, so `data` and `display` exist before the driver that
    // takes their references is built.
    PrintRunDriver driver{data.db, display};
    std::shared_ptr<const ReportDocument> previewed;
};

} // namespace

TEST_P(PrintRunDriverTest, RefusalsEndTheRunBeforeTheSelection)
{
    // Family Name Only cannot print a list of individuals; the run refuses with the message below.
    PrintRequest r = request(OutputForm::FamilyNameOnly);
    r.selection.firstStep = FirstStep::Individuals;
    EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Refused);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You cannot select the Family Name Only Output \r\n"
                                                 "form when you want to print  a list of Individuals!"));

    // An ASCII export with no field chosen is refused before the export routine is reached, which
    // the hook below proves.
    r.selection.outputForm = OutputForm::ASCIIExport;
    r.selection.firstStep = FirstStep::AllNames;
    bool exported = false;
    driver.hooks.exportRoutine = [&](qel::db::Dataset&, const PrintRequest&) { exported = true; };
    EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Refused);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("You must select the fields you wish to export")));
    EXPECT_FALSE(exported);

    // A cancelled choice of individuals: no message, nothing printed.
    r = request(OutputForm::IndividualNameOnly);
    r.selection.firstStep = FirstStep::Individuals;
    // An empty optional stands for a cancelled choice of individuals.
    driver.hooks.chooseIndividuals = [] { return std::optional<QList<qint64>>(); };
    // The number of messages shown so far, to prove the cancelled run adds none.
    const int shown = int(prompts.shown().size());
    EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Refused);
    EXPECT_EQ(int(prompts.shown().size()), shown);
    EXPECT_EQ(previewed, nullptr);

    // The chosen individuals are printed.
    driver.hooks.chooseIndividuals = [&] { return std::optional<QList<qint64>>({data.ana, data.tim}); };
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    // The third and fourth texts of the first page hold the two chosen names, in this order.
    EXPECT_EQ(pageTexts(*previewed, 0).mid(2, 2), (QStringList{"Ana Garcia", "Tim White"}));
}

// Once the preview is closed nothing holds the run's pages, and their memory goes back; a scripted
// run that asks to keep them reads them afterwards.
TEST_P(PrintRunDriverTest, ThePagesGoWhenThePreviewCloses)
{
    // A weak pointer, so the test itself does not keep the document alive; once expired, nothing
    // else holds it.
    std::weak_ptr<const ReportDocument> shown;
    driver.hooks.preview = [&](std::shared_ptr<const ReportDocument> doc, const QString&) { shown = doc; };
    ASSERT_EQ(driver.BeginPrinting(request(OutputForm::IndividualNameOnly)).kind, PrintOutcome::Kind::Delivered);
    EXPECT_TRUE(shown.expired());
    EXPECT_EQ(driver.lastDocument(), nullptr);

    // With keepDocument the driver keeps the last document, and lastDocument returns the very
    // document the preview got.
    driver.hooks.keepDocument = true;
    ASSERT_EQ(driver.BeginPrinting(request(OutputForm::IndividualNameOnly)).kind, PrintOutcome::Kind::Delivered);
    ASSERT_FALSE(shown.expired());
    EXPECT_EQ(driver.lastDocument(), shown.lock());
}

TEST_P(PrintRunDriverTest, ExportFormsIgnoreTheDestination)
{
    PrintRequest r = request(OutputForm::MailMerge);
    std::optional<OutputForm> form;
    int rows = 0;
    // The export routine gets the selection as a dataset and the request; it records both so the
    // test can check them.
    driver.hooks.exportRoutine = [&](qel::db::Dataset& selection, const PrintRequest& exported) {
        form = exported.selection.outputForm;
        rows = selection.recordCount();
    };
    EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Exported);
    EXPECT_EQ(form, OutputForm::MailMerge);
    // With the default selection the mail merge gets all 14 rows of the test data.
    EXPECT_EQ(rows, 14);
    // Exports never reach the preview, whatever destination the request carries.
    EXPECT_EQ(previewed, nullptr);
}

TEST_P(PrintRunDriverTest, TheLabelPrinterIsPutBackWhateverHappens)
{
    // A known printer choice first, so the test can check that exactly this one comes back.
    const qel::report::PrinterChoice before{QStringLiteral("Office Laser"), QStringLiteral("Letter"),
                                            QStringLiteral("Automatic"), std::nullopt};
    qel::report::selectPrinter(before);
    PrintRequest r = request(OutputForm::MailingLabels);
    r.choices.labelType = LabelType::LabelPrinter;
    r.choices.labelSize = AddressLabelSize::OneEighthByThreeHalf;
    r.choices.labelSource = LabelSource::RightRoll;
    qel::report::PrinterChoice during;
    // The check runs while the label printer is selected: it records the current choice, then
    // throws to stop the run halfway.
    driver.hooks.sortAndOutputFormCheck = [&](const PrintRequest&) {
        during = qel::report::currentPrinterChoice();
        throw std::runtime_error("the check failed");
        // Unreachable, but it makes the lambda return bool; without it the lambda would return
        // void and could not fill a hook that expects a bool.
        return true;
    };
    // The exception leaves BeginPrinting, yet the last check shows the printer was restored on the
    // way out.
    EXPECT_THROW(driver.BeginPrinting(r), std::runtime_error);
    // The one-eighth by three-halves address size and the right roll give this paper and this bin.
    EXPECT_EQ(during.paperName, QStringLiteral("30252 Address"));
    EXPECT_EQ(during.binName, QStringLiteral("Right"));
    EXPECT_EQ(qel::report::currentPrinterChoice(), before);
}

TEST_P(PrintRunDriverTest, IterativeRunPrintsOneSectionPerItem)
{
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    // An iterative report runs one pass for each item, each pass limited to that membership
    // status.
    r.selection.firstStep = FirstStep::IterativeReport;
    r.selection.iterativeField = IterativeField::MembershipStatus;
    r.iterativeItems = {QStringLiteral("Member"), QStringLiteral("Visitor")};
    // In this mode each section's headline is the request's headline followed by the item, so
    // "Names Member" and "Names Visitor".
    r.iterativeHeadlineMode = IterativeHeadline::HeadlineAndItem;
    r.choices.nameOnlyLayout = NameOnlyLayout::SignInSheet;  // the passes print the list
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    ASSERT_EQ(previewed->pageCount(), 2);
    EXPECT_EQ(pageTexts(*previewed, 0).first(), QStringLiteral("Names Member"));
    EXPECT_EQ(pageTexts(*previewed, 1).first(), QStringLiteral("Names Visitor"));
    EXPECT_TRUE(pageTexts(*previewed, 1).contains(QStringLiteral("Susan Jones")));
    // John Smith is not a visitor and appears only in the first section.
    EXPECT_FALSE(pageTexts(*previewed, 1).contains(QStringLiteral("John Smith")));
    qel::test::expectGolden(QStringLiteral("printing/golden/IterativeStatuses.txt"), qel::report::dumpDocument(*previewed));

    // Another first step never repeats the items.
    r.selection.firstStep = FirstStep::AllNames;
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    EXPECT_EQ(previewed->pageCount(), 1);
}

TEST_P(PrintRunDriverTest, AbortStopsWithinTheRunAndShowsWhatWasDrawn)
{
    const qel::report::PrinterChoice before = qel::report::currentPrinterChoice();
    // The display aborts when the count reaches "  3", so three names are printed.
    display.abortAt = 3;
    PrintRequest r = request(OutputForm::NameAddressPhone);
    const PrintOutcome outcome = driver.BeginPrinting(r);
    // An aborted run is still Delivered, with the aborted flag set and the pages drawn so far
    // shown.
    ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Delivered);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(outcome.names, 3);
    EXPECT_TRUE(display.statuses.contains(QStringLiteral(" Printing Aborted!")));
    // After an abort the count panel reads " Idle", with one leading space, unlike the counts.
    EXPECT_EQ(display.counts.last(), QStringLiteral(" Idle"));
    EXPECT_FALSE(display.abortStates.last());
    // No totals line after an abort.
    EXPECT_FALSE(pageTexts(*previewed, 0).join(QLatin1Char('|')).contains(QStringLiteral("Names Printed :")));
    // Even an aborted run leaves the printer choice as it found it.
    EXPECT_EQ(qel::report::currentPrinterChoice(), before);
    qel::test::expectGolden(QStringLiteral("printing/golden/AbortedRun.txt"), qel::report::dumpDocument(*previewed));
}

TEST_P(PrintRunDriverTest, AbortInAnIterativeRunEndsTheRun)
{
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    r.selection.firstStep = FirstStep::IterativeReport;
    r.selection.iterativeField = IterativeField::MembershipStatus;
    r.iterativeItems = {QStringLiteral("Member"), QStringLiteral("Visitor"), QStringLiteral("Guest")};
    r.iterativeHeadlineMode = IterativeHeadline::ItemAlone;
    // The abort comes at the second name of the first item, so the run stops inside the first
    // section.
    display.abortAt = 2;
    const PrintOutcome outcome = driver.BeginPrinting(r);
    ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Delivered);
    EXPECT_TRUE(outcome.aborted);
    // The first item's page only: no page of headline alone for the items left.
    EXPECT_EQ(previewed->pageCount(), 1);
    EXPECT_EQ(pageTexts(*previewed, 0).first(), QStringLiteral("Member"));
}

// The preview window opens while the run goes on; its Abort is "&Abort Printing".
TEST_P(PrintRunDriverTest, ThePreviewsAbortStopsTheRun)
{
    // Without a preview hook the driver shows its own preview dialog; ModalShowOverride takes each
    // modal show, records the preview's page count and answers Accepted.
    driver.hooks.preview = nullptr;
    int shownPages = 0;
    const qel::ui::ModalShowOverride closed([&](QDialog& dialog) {
        if (auto* preview = qobject_cast<qel::report::ReportPreviewDialog*>(&dialog))
            shownPages = preview->pages().pageCount();
        return int(QDialog::Accepted);
    });
    // After each count, the preview window, if it is already showing, has its AbortRun action
    // triggered, as a user clicking its Abort would.
    display.counted = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* preview = qobject_cast<qel::report::ReportPreviewDialog*>(window); preview && preview->isVisible())
                preview->findChild<QAction*>(QStringLiteral("AbortRun"))->trigger();
        }
    };
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    r.selection.firstStep = FirstStep::IterativeReport;
    r.selection.iterativeField = IterativeField::MembershipStatus;
    r.iterativeItems = {QStringLiteral("Member"), QStringLiteral("Visitor"), QStringLiteral("Guest")};
    r.iterativeHeadlineMode = IterativeHeadline::ItemAlone;
    const PrintOutcome outcome = driver.BeginPrinting(r);
    ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Delivered);
    EXPECT_TRUE(outcome.aborted);
    // Of the three items, two pages were drawn before the preview's abort stopped the run, and the
    // preview showed both.
    EXPECT_EQ(outcome.pages, 2);
    EXPECT_EQ(shownPages, 2);
    EXPECT_TRUE(display.statuses.contains(QStringLiteral(" Printing Aborted!")));
}

TEST_P(PrintRunDriverTest, StatusTextsOfARun)
{
    ASSERT_EQ(driver.BeginPrinting(request(OutputForm::NamePhone)).kind, PrintOutcome::Kind::Delivered);
    // The first three statuses of a normal run, in order.
    EXPECT_EQ(display.statuses.mid(0, 3), (QStringList{"  Gathering information...", "  Printing List...",
                                                       "  Names Printed"}));
    // Abort is turned on once at the start and off once at the end, with nothing else between.
    EXPECT_EQ(display.abortStates, (QList<bool>{true, false}));
}

TEST_P(PrintRunDriverTest, TheStatusPanelNamesTheCriteriaInForce)
{
    PrintRequest r = request(OutputForm::NamePhone);
    // The criteria in force are joined with ", " after "selected by: " in the final status.
    r.criteria = {QStringLiteral("Dates"), QStringLiteral("Newsletter list")};
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    EXPECT_EQ(display.statuses.last(), QStringLiteral("  Names Printed, selected by: Dates, Newsletter list"));
}

TEST_P(PrintRunDriverTest, DiskWritesRtfToTheChosenFile)
{
    qel::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("names.rtf"));
    prompts.thenChooseSaveFile(file);
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    r.destination = PrintDestination::Disk;
    // The RTF writer takes the sign-in sheet list; the written file starts with the RTF header and
    // holds the names.
    r.choices.nameOnlyLayout = NameOnlyLayout::SignInSheet;  // the RTF writer takes the list
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    QFile rtf(file);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray text = rtf.readAll();
    EXPECT_TRUE(text.startsWith("{\\rtf1"));
    EXPECT_TRUE(text.contains("Ana Garcia"));
    EXPECT_EQ(prompts.count(Kind::SaveFile), 1);

    // A cancelled file choice writes nothing.
    prompts.thenChooseSaveFile(std::nullopt);
    // A cancelled file choice ends the run as Cancelled, not Refused.
    EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Cancelled);
}

// A PDF file takes each page as the run finishes it: for every form that draws pages, the same
// pages, word for word and place for place, as the pages recorded whole and written after.
TEST_P(PrintRunDriverTest, APdfFileTakesThePagesOfTheRecordedRun)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The test fails instead of skipping when pdftotext is missing, so the comparison cannot
    // silently be left out.
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils, which scripts/install-deps.sh installs) reads the PDF back";
    const auto wordBoxes = [&](const QString& pdf) {
        QProcess reader;
        // With -bbox, pdftotext writes every word with its box on the page, so comparing outputs
        // compares words and places.
        reader.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // Waits up to 30 seconds for each file.
        EXPECT_TRUE(reader.waitForFinished(30000));
        const QByteArray html = reader.readAllStandardOutput();
        // Everything before "<doc>" is dropped, so only the pages and their words are compared.
        return html.mid(html.indexOf("<doc>"));
    };
    // Export forms draw no pages and are left out of the comparison.
    const PrintRunTable table = PrintRunTable::PrintNames();
    const qel::test::TempFolder folder;
    std::vector<std::pair<std::string, PrintRequest>> requests;
    for (int number = 0; number < OutputFormCount; ++number)
        if (!table.isExport(request(*OutputFormOf(number))))
            requests.emplace_back(OutputFormNames[size_t(number)], request(*OutputFormOf(number)));
    // Three label types, each with and without bulk mail, add six label requests to the one for
    // each form.
    for (const LabelType type : {LabelType::TwoUp, LabelType::ThreeUp, LabelType::LabelPrinter})
        for (const bool bulk : {false, true}) {
            PrintRequest r = request(OutputForm::MailingLabels);
            r.choices.labelType = type;
            r.choices.bulkMail = bulk;
            requests.emplace_back("labels " + std::to_string(int(type)) + (bulk ? " bulk" : ""), r);
        }
    int compared = 0;
    for (size_t number = 0; number < requests.size(); ++number) {
        PrintRequest r = requests[number].second;
        SCOPED_TRACE(requests[number].first);
        // First pass: the run goes to the screen, the document is kept and written whole with
        // writePdf.
        driver.hooks.keepDocument = true;
        r.destination = PrintDestination::Screen;
        const PrintOutcome recorded = driver.BeginPrinting(r);
        // A form that ends this request without pages has nothing to compare.
        if (recorded.kind != PrintOutcome::Kind::Delivered)
            continue;  // a form this request leaves without pages
        ASSERT_NE(driver.lastDocument(), nullptr);
        const QString whole = folder.file(QStringLiteral("whole%1.pdf").arg(number));
        ASSERT_TRUE(qel::report::writePdf(*driver.lastDocument(), whole, table.previewTitle).ok());

        // Second pass: the same request with the PDF destination, which writes pages as they are
        // finished and keeps no document.
        driver.hooks.keepDocument = false;
        r.destination = PrintDestination::Pdf;
        const QString streamed = folder.file(QStringLiteral("streamed%1.pdf").arg(number));
        prompts.thenChooseSaveFile(streamed);
        const PrintOutcome written = driver.BeginPrinting(r);
        ASSERT_EQ(written.kind, PrintOutcome::Kind::Delivered) << written.message.toStdString();
        EXPECT_EQ(written.pages, recorded.pages);
        EXPECT_EQ(written.filePath, streamed);
        EXPECT_EQ(driver.lastDocument(), nullptr);
        const QByteArray words = wordBoxes(whole);
        EXPECT_TRUE(words.contains("<word"));
        EXPECT_EQ(wordBoxes(streamed), words);
        ++compared;
    }
    // More than ten forms must have been compared, so a loop that skips almost everything still
    // fails.
    EXPECT_GT(compared, 10);
}

// The window shows "Screen" where no printer is installed, while its record keeps "Printer": the
// run goes to the preview, and no print dialog is offered.
TEST_P(PrintRunDriverTest, WithNoPrinterAPrinterRunGoesToThePreview)
{
    // With no printer installed, a Printer destination goes to the preview.
    qel::report::assumePrinterInstalled(false);
    int dialogs = 0;
    // The print dialog hook counts offers; it must never be called here.
    driver.hooks.printDialog = [&](const qel::report::PrinterChoice&, int) {
        ++dialogs;
        return std::optional<qel::report::PrintDialogAnswer>();
    };
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    r.destination = PrintDestination::Printer;
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    EXPECT_EQ(dialogs, 0);
    ASSERT_TRUE(previewed);
    EXPECT_GT(previewed->pageCount(), 0);
}

TEST_P(PrintRunDriverTest, PrinterRunPrintsThePagesTheDialogChose)
{
    // 130 extra names make the list run to three pages, which is the page count the dialog is
    // offered.
    data.addFillers(130);
    qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("page2.pdf"));
    // The print dialog prints to a PDF file, pages 2 to 2 of the three.
    int offered = 0;
    driver.hooks.printDialog = [&](const qel::report::PrinterChoice& current, int pageCount) {
        offered = pageCount;
        // The answer keeps the current printer, asks for page 2 to page 2, and prints to the given
        // PDF file.
        return std::optional<qel::report::PrintDialogAnswer>({current, qel::report::PageRange{2, 2}, pdf});
    };
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    r.destination = PrintDestination::Printer;
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    EXPECT_EQ(offered, 3);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // "/Type /Page" followed by anything but "s" matches page objects and not the "/Pages" tree,
    // so a count of one means only one page was printed.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(pageObject), 1);
}

TEST_P(PrintRunDriverTest, EMailAddressesGoToTheClipboardOrTheMailProgram)
{
    QString clipboard;
    PrintRunHooks hooks;
    hooks.setClipboardText = [&](const QString& text) { clipboard = text; };
    const QStringList addresses{QStringLiteral("john@example.org"), QStringLiteral("a&b@example.org")};
    // Way 1 puts the addresses on the clipboard separated by ", " and tells the user how many
    // names they came from.
    DeliverEMailAddresses(addresses, 1, hooks);
    EXPECT_EQ(clipboard, QStringLiteral("john@example.org, a&b@example.org"));
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The e-mail addresses for 2 names have been sent to clipboard."));
    // Way 2 separates them with "; ".
    DeliverEMailAddresses(addresses, 2, hooks);
    EXPECT_EQ(clipboard, QStringLiteral("john@example.org; a&b@example.org"));

    QUrl opened;
    // Way 0 opens a mailto link with every address as a blind copy; "&" is encoded as %26 and the
    // addresses are joined by commas.
    SetMailOpener([&](const QUrl& url) { opened = url; return true; });
    const int shown = int(prompts.shown().size());
    DeliverEMailAddresses(addresses, 0, hooks);
    // The opener is reset, so a later test does not call a lambda that holds a reference to this
    // test's local.
    SetMailOpener({});
    EXPECT_EQ(opened.toString(QUrl::FullyEncoded), QStringLiteral("mailto:?bcc=john@example.org,a%26b@example.org"));
    EXPECT_EQ(int(prompts.shown().size()), shown);  // no message for the mail program

    // An empty list delivers nothing and shows no message, whatever the way.
    DeliverEMailAddresses({}, 1, hooks);  // nothing gathered: nothing delivered, no message
    EXPECT_EQ(int(prompts.shown().size()), shown);

    // When no name was left to print, the user is told where the addresses went.
    SetMailOpener([](const QUrl&) { return true; });
    // The fourth argument adds the line that no name was left to print to the mail program's
    // message.
    DeliverEMailAddresses(addresses, 0, hooks, true);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The e-mail addresses for 2 names have been put in a new mail "
                                                 "message.\rNo name was left to print."));
    // A mail program that cannot be opened leaves them on the clipboard.
    clipboard.clear();
    // An opener that fails makes way 0 fall back to the clipboard, with the clipboard's separator
    // and message.
    SetMailOpener([](const QUrl&) { return false; });
    DeliverEMailAddresses(addresses, 0, hooks);
    SetMailOpener({});
    EXPECT_EQ(clipboard, QStringLiteral("john@example.org, a&b@example.org"));
    EXPECT_TRUE(prompts.lastText().endsWith(QStringLiteral("have been sent to clipboard.")));
}

TEST(EMailDelivery, AListTooLongForAMailLinkGoesToTheClipboard)
{
    qel::test::ScriptedPrompts prompts;
    QString clipboard;
    PrintRunHooks hooks;
    hooks.setClipboardText = [&](const QString& text) { clipboard = text; };
    bool opened = false;
    SetMailOpener([&](const QUrl&) { return opened = true; });
    // Addresses of one length: the link grows by the same step with each, so one more than fits
    // is worked out from the first two.
    const auto address = [](int i) { return QStringLiteral("m%1@example.org").arg(i, 5, 10, QLatin1Char('0')); };
    // The link for one address is `first` long and each address adds `step`, so n addresses give
    // first + (n - 1) * step.
    const qsizetype first = MailToBlindCopiesUrl({address(0)}).toEncoded().size();
    const qsizetype step = MailToBlindCopiesUrl({address(0), address(1)}).toEncoded().size() - first;
    QStringList addresses;
    // With n = (MailLinkLimit - first) / step + 2, the link is first + ((MailLinkLimit - first) /
    // step + 1) * step, which is past the limit; one address fewer is at most the limit.
    for (int i = 0; i < (MailLinkLimit - first) / step + 2; ++i)
        addresses << address(i);
    ASSERT_GT(MailToBlindCopiesUrl(addresses).toEncoded().size(), MailLinkLimit);
    // The list that is too long goes to the clipboard, with an information message.
    DeliverEMailAddresses(addresses, 0, hooks);
    addresses.removeLast();  // one address fewer fits and goes to the mail program
    ASSERT_LE(MailToBlindCopiesUrl(addresses).toEncoded().size(), MailLinkLimit);
    // One address fewer fits, so it goes to the mail program, which shows no message.
    DeliverEMailAddresses(addresses, 0, hooks);
    SetMailOpener({});
    EXPECT_TRUE(opened);
    EXPECT_TRUE(clipboard.startsWith(QStringLiteral("m00000@example.org, m00001@example.org, ")));
    // The clipboard holds the longer list: one more address than `addresses` now has, so that many
    // ", " separators.
    EXPECT_EQ(clipboard.count(QStringLiteral(", ")), addresses.size());
    // Only the too-long list produced a message; the mail program delivery added none.
    EXPECT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("The list of e-mail addresses is too long")));
}

TEST_P(PrintRunDriverTest, AnOutputFormWithoutItsRoutineSaysSo)
{
    // The directory's "ASCII Export" format has no printout.
    PrintRequest r = request(OutputForm::ChurchDirectory);
    // The directory's ASCII Export format has no printout, so the run is refused and says the
    // output is not built.
    r.choices.directory.format = DirectoryFormat::AsciiExport;
    EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Refused);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The output \"Church Directory\" is not built yet."));
    EXPECT_EQ(previewed, nullptr);
}

// Every printout that finds nobody says so and shows, prints or writes nothing, whether the
// selection holds nobody or the filters after it (the offices here) pass nobody; the directory
// prints its headline (its own test), the exports write their empty files.
TEST_P(PrintRunDriverTest, EveryReportThatSelectsNobodySaysSo)
{
    struct Nobody {
        const char* way;
        std::function<void(PrintRequest&)> choose;
    };
    const Nobody ways[] = {
        {"the selection", [](PrintRequest& r) {
             // A field-based selection with a membership status no one has selects nobody.
             r.selection.firstStep = FirstStep::FieldBased;
             r.selection.criteria.membershipStatuses = {QStringLiteral("Nobody")};
             r.criteria = {QStringLiteral("Membership Status")};
         }},
        {"the filters after the selection", [](PrintRequest& r) {
             // The default selection finds people, but an office no one holds filters out every
             // one of them.
             r.choices.criteria.offices = {QStringLiteral("No such office")};
             r.criteria = {QStringLiteral("Offices")};
         }},
        {"every item of an iterative report", [](PrintRequest& r) {
             // Each item of the iterative report selects people, and the same office filter
             // empties every pass.
             r.selection.firstStep = FirstStep::IterativeReport;
             r.iterativeItems = {QStringLiteral("Member"), QStringLiteral("Visitor")};
             r.choices.criteria.offices = {QStringLiteral("No such office")};
         }},
    };
    const PrintRunTable table = PrintRunTable::PrintNames();
    const qel::test::TempFolder folder;
    int printDialogs = 0;
    driver.hooks.printDialog = [&](const qel::report::PrinterChoice&, int) {
        ++printDialogs;
        return std::optional<qel::report::PrintDialogAnswer>();
    };
    for (const Nobody& nobody : ways) {
        for (int number = 0; number < OutputFormCount; ++number) {
            const OutputForm form = *OutputFormOf(number);
            // Exports write their empty files and the directory prints its headline, so neither
            // belongs in this check.
            if (table.isExport(request(form)) || form == OutputForm::ChurchDirectory)
                continue;
            for (const PrintDestination destination : {PrintDestination::Screen, PrintDestination::Pdf,
                                                       PrintDestination::Printer, PrintDestination::Disk}) {
                SCOPED_TRACE(testing::Message() << nobody.way << ": " << OutputFormName(form) << " to "
                                                << int(destination));
                PrintRequest r = request(form);
                r.destination = destination;
                nobody.choose(r);
                // Messages and statuses are cleared for each case, so the checks below see only
                // this run's.
                prompts.clear();
                display.statuses.clear();
                // A file is asked for before the names are read, and never written.
                const QString file = folder.file(QStringLiteral("nobody"));
                // No file answer is scripted for the field-based selection, where nobody is found
                // before a file is asked for; the other ways ask for the file first, and it must
                // stay unwritten.
                if (r.selection.firstStep != FirstStep::FieldBased
                    && (destination == PrintDestination::Pdf || destination == PrintDestination::Disk))
                    prompts.thenChooseSaveFile(file);
                const PrintOutcome outcome = driver.BeginPrinting(r);
                EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Empty);
                EXPECT_TRUE(outcome.nobody);
                EXPECT_EQ(outcome.pages, 0);
                // Exactly one information message, with no warning or error beside it.
                ASSERT_EQ(prompts.shown(Kind::Information).size(), 1U);
                EXPECT_EQ(prompts.shown(Kind::Information).front().text,
                          QStringLiteral("No names were found with the choices you selected.\rChoose others to print."));
                EXPECT_EQ(prompts.count(Kind::Warning) + prompts.count(Kind::Error), 0);
                EXPECT_EQ(previewed, nullptr);
                EXPECT_EQ(driver.lastDocument(), nullptr);
                EXPECT_FALSE(QFile::exists(file));
                ASSERT_FALSE(display.statuses.isEmpty());
                // A run of nobody puts the status panel back to its idle text.
                EXPECT_EQ(display.statuses.last(), QStringLiteral("  Printing Status"));
            }
        }
    }
    // No destination, not even Printer, offers the print dialog when nobody is found.
    EXPECT_EQ(printDialogs, 0);
}

// Envelopes fed one at a time that the user chose not to print are no run of nobody: the run
// found its names and says nothing.
TEST_P(PrintRunDriverTest, DeclinedEnvelopesAreNoRunOfNobody)
{
    PrintRequest r = request(OutputForm::Envelopes);
    r.selection.firstStep = FirstStep::Individuals;
    // With single feed the run asks before each envelope; both answers are No, so nothing prints,
    // yet the run found its names.
    r.choices.envelopeSingleFeed = true;
    driver.hooks.chooseIndividuals = [&] { return std::optional<QList<qint64>>({data.ana, data.tim}); };
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("Print envelope for"))
        .thenAnswer(qel::ui::Answer::No, QStringLiteral("Print envelope for"));
    const PrintOutcome outcome = driver.BeginPrinting(r);
    EXPECT_FALSE(outcome.nobody);
    // A run that found names shows no "no names" message, even when nothing was printed.
    EXPECT_EQ(prompts.count(Kind::Information), 0);
    EXPECT_EQ(previewed, nullptr);
}

// People whose household record is missing are in no statement a run walks: every output, printed
// or written, names those it leaves out in its closing message; a directory only those who are to
// be in it. A run of nobody else says so and names them; a run of others names no one.
TEST_P(PrintRunDriverTest, EveryOutputNamesWhomItLeavesOutForWantOfAHousehold)
{
    // Household 999 has no record in the test data, so these people fall outside every statement a
    // run walks.
    const auto orphan = [&](const char* first, const char* last, bool inDirectory) {
        return data.addPerson(999, 1, QLatin1String(last), QLatin1String(first), QLatin1String(first),
                              {{"Family Status", "Single Adult"}, {"Membership Status", "Member"},
                               {"Include in Directory", inDirectory ? 1 : 0}});
    };
    // Olive is to be in the directory; Oscar is not, so directories leave out only Olive.
    const qint32 olive = orphan("Olive", "Orphan", true);
    orphan("Oscar", "Hidden", false);
    const QString heading = QStringLiteral("Left out (the household record is missing): ");
    // The full list names Oscar Hidden before Olive Orphan.
    const QString both = heading + QStringLiteral("Oscar Hidden, Olive Orphan");
    const QString directoryOnes = heading + QStringLiteral("Olive Orphan");
    const qel::test::TempFolder folder;
    const PrintRunTable table = PrintRunTable::PrintNames();
    const auto told = [this] {
        QStringList texts;
        for (const auto& shown : prompts.shown())
            texts << shown.text;
        return texts.join(QLatin1Char('\n'));
    };
    for (int number = 0; number < OutputFormCount; ++number) {
        const OutputForm form = *OutputFormOf(number);
        SCOPED_TRACE(OutputFormName(form));
        PrintRequest r = request(form);
        // Every merge field, three ASCII fields and one attendance date give the forms that need
        // such choices something to run on.
        r.choices.mergeFields.fill(true);
        r.choices.asciiFields = {0, 1, 3};
        r.choices.attendanceGridDates = {QDate(2009, 3, 1)};
        prompts.clear();
        // Exports ask for a file; each form gets its own.
        if (table.isExport(r))
            prompts.thenChooseSaveFile(folder.file(QStringLiteral("form%1.csv").arg(number)));
        const PrintOutcome outcome = driver.BeginPrinting(r);
        // Any outcome but Failed is accepted; the check is on the messages that name the people
        // left out.
        EXPECT_NE(outcome.kind, PrintOutcome::Kind::Failed) << outcome.message.toStdString();
        // The two directory outputs name only those who would be in the directory.
        const bool directory = form == OutputForm::ChurchDirectory || form == OutputForm::EDirectoryExport;
        const QString said = told();
        EXPECT_TRUE(said.contains(directory ? directoryOnes : both)) << said.toStdString();
        if (directory) {
            EXPECT_FALSE(said.contains(QStringLiteral("Oscar"))) << said.toStdString();
        }
    }

    // To disk (RTF) the same.
    PrintRequest r = request(OutputForm::MailingLabels);
    r.destination = PrintDestination::Disk;
    prompts.clear();
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("labels.rtf")));
    // The RTF labels end with a single warning that names both people.
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    ASSERT_EQ(prompts.count(Kind::Warning), 1);
    EXPECT_EQ(prompts.lastText(), both);

    // Nobody else chosen: the run says it found nobody, and whom it left out.
    r = request(OutputForm::IndividualNameOnly);
    r.selection.firstStep = FirstStep::Individuals;
    // Only Olive, who is left out, is chosen, so the run finds nobody.
    driver.hooks.chooseIndividuals = [&] { return std::optional<QList<qint64>>(QList<qint64>{olive}); };
    prompts.clear();
    EXPECT_TRUE(driver.BeginPrinting(r).nobody);
    ASSERT_EQ(prompts.shown().size(), 1U);
    // One message: the "no names" text, a blank line, then the left-out list, which here holds
    // Olive alone and so equals the directory's text.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("No names were found with the choices you selected.\r"
                                                 "Choose others to print.\r\r")
                                      + directoryOnes);

    // Others chosen: no one is named.
    driver.hooks.chooseIndividuals = [&] { return std::optional<QList<qint64>>({data.ana, data.tim}); };
    prompts.clear();
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    EXPECT_TRUE(prompts.shown().empty()) << prompts.lastText().toStdString();
}

// Runs every test of the fixture on each backend.
QEL_ON_EVERY_BACKEND(PrintRunDriverTest);
