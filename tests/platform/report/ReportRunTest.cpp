/*
 * Tests ReportRun, which hands a body a fresh ReportCanvas and itself, then delivers what was
 * drawn to the chosen destination (a preview handler, a printer, a PDF, RTF or text file, or an
 * in-memory document) and reports a RunResult with an outcome, a page count and a message. Bodies
 * poll keepGoing between rows and report progress; tests use the progress handler to abort at
 * chosen points and then check what was delivered. Other tests check that cancelled, failed and
 * empty runs write no file, that noted names come back in a single warning, that streamed runs
 * hold only the current page, that the run's printer choice is undone afterwards, and how losing
 * the database server is reported.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinterInfo>
#include <QTimer>

#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

using namespace qel::report;

namespace {

// A list of 100 names, a page break every 40, a totals line unless the run was stopped.
void nameList(ReportCanvas& canvas, ReportRun& run)
{
    // keepGoing is checked before each row, so an abort stops the loop after the row already
    // drawn. Breaks come before rows 40 and 80, so a whole run makes three pages; progress reports
    // 1 to 100 after each row.
    int printed = 0;
    canvas.home();
    for (int row = 0; row < 100 && run.keepGoing(); ++row) {
        if (canvas.linesLeft() == 0 || (row > 0 && row % 40 == 0)) {
            canvas.newPage();
        }
        canvas.println(QStringLiteral("Name %1").arg(row));
        ++printed;
        run.progress(row + 1, 100);
    }
    if (!run.aborted())
        canvas.println(QStringLiteral("Names Printed : %1").arg(printed));
}

QStringList texts(const ReportDocument& doc)
{
    // All pages' texts in page order, flattened into one list.
    QStringList result;
    for (int page = 0; page < doc.pageCount(); ++page) {
        for (const Primitive* item : doc.texts(page))
            result.append(item->text);
    }
    return result;
}

} // namespace

TEST(ReportRunTest, AbortStopsAfterTheCurrentRowAndDeliversWhatWasDrawn)
{
    ReportRun run;
    std::vector<int> seen;
    run.setProgressHandler([&](int done, int total) {
        seen.push_back(done);
        EXPECT_EQ(total, 100);
        // Aborting at progress 6 lets rows 0 to 5 through, all on the first page, and the outcome
        // is still Delivered.
        if (done == 6)
            run.abort();
    });
    const RunResult result = run.execute(nameList);
    EXPECT_EQ(result.outcome, RunOutcome::Delivered);
    EXPECT_EQ(result.pages, 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const QStringList printed = texts(*run.document());
    EXPECT_EQ(printed.size(), 6);
    EXPECT_EQ(printed.back(), QStringLiteral("Name 5"));  // no totals line after an abort

    // The next run starts afresh.
    run.setProgressHandler({});
    const RunResult again = run.execute(nameList);
    EXPECT_EQ(again.pages, 3);
    EXPECT_EQ(texts(*run.document()).back(), QStringLiteral("Names Printed : 100"));
}

TEST(ReportRunTest, AnAbortButtonClickedDuringTheRunIsSeenBetweenRows)
{
    ReportRun run;
    // The click waits in the event queue; the run lets it through at its first poll.
    QTimer::singleShot(0, [&run] { run.abort(); });
    const RunResult result = run.execute(nameList);
    // The abort is seen before any row is drawn, so nothing is delivered and the outcome is Empty,
    // though the run still reports itself aborted.
    EXPECT_EQ(result.outcome, RunOutcome::Empty);
    EXPECT_TRUE(run.aborted());
}

TEST(ReportRunTest, CancelledFailedAndEmptyRunsSendNothing)
{
    qel::test::TempFolder folder;
    struct Case {
        const char* name;
        ReportRun::Body body;
        RunOutcome outcome;
        QString message;
    };
    const std::vector<Case> cases{
        {"cancelled",
         [](ReportCanvas& canvas, ReportRun& run) {
             canvas.println(QStringLiteral("first"));
             run.cancel();
             EXPECT_FALSE(run.keepGoing());
         },
         RunOutcome::Cancelled, QString()},
        {"failed",
         [](ReportCanvas& canvas, ReportRun&) {
             canvas.println(QStringLiteral("first"));
             throw std::runtime_error("The table is locked.");
         },
         RunOutcome::Failed, QStringLiteral("The table is locked.")},
        {"dataset error",
         [](ReportCanvas&, ReportRun&) {
             // The outcome's message is the first, readable text; the detail and the SQL that
             // follow it are not the message.
             throw qel::db::DatabaseError(QStringLiteral("The report could not read its data."),
                                          QStringLiteral("no such column: Foo"), QStringLiteral("SELECT \"Foo\" FROM T"));
         },
         RunOutcome::Failed, QStringLiteral("The report could not read its data.")},
        {"empty", [](ReportCanvas&, ReportRun&) {}, RunOutcome::Empty, QString()},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.destination = Destination::PdfFile;
        options.filePath = folder.file(QStringLiteral("%1.pdf").arg(QLatin1String(c.name)));
        ReportRun run(options);
        const RunResult result = run.execute(c.body);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        // None of these outcomes leaves an output file behind.
        EXPECT_FALSE(QFile::exists(options.filePath)) << c.name;
    }
}

TEST(ReportRunTest, TheCallerChoosesTheDestination)
{
    qel::test::TempFolder folder;
    struct Case {
        Destination destination;
        const char* file;
        QByteArray start;
    };
    const std::vector<Case> cases{{Destination::PdfFile, "list.pdf", "%PDF-"},
                                  {Destination::RtfFile, "list.rtf", "{\\rtf1"},
                                  {Destination::TextFile, "list.txt", "Name 0\r\nName 1\r\n"}};
    for (const Case& c : cases) {
        RunOptions options;
        options.destination = c.destination;
        options.filePath = folder.file(QString::fromLatin1(c.file));
        options.title = QStringLiteral("Name list");
        ReportRun run(options);
        const RunResult result = run.execute(nameList);
        EXPECT_EQ(result.outcome, RunOutcome::Delivered) << c.file << result.message.toStdString();
        EXPECT_EQ(result.pages, 3);
        QFile file(options.filePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_TRUE(file.readAll().startsWith(c.start)) << c.file;
    }
}

// Once at the end: who was printed without something, a line for each reason (the first 20 names
// and how many more), then what was left out.
TEST(ReportRunTest, TheRunNamesWhoWasPrintedWithoutSomethingThenWhatItLeftOut)
{
    // ScriptedPrompts takes the run's prompts so that the test can count them and read the last
    // one's text.
    qel::test::ScriptedPrompts prompts;
    RunOptions options;
    options.destination = Destination::Document;
    options.title = QStringLiteral("Statements");
    ReportRun run(options);
    const RunResult result = run.execute([](ReportCanvas& canvas, ReportRun&) {
        canvas.home();
        canvas.println(QStringLiteral("A statement"));
        const QString noAddress = QStringLiteral("Printed without an address (the household record is missing)");
        for (int giver = 1; giver <= 22; ++giver) {
            // Twenty-two names under one reason: the warning lists the first 20 and then "and 2
            // more". The reasons keep the order in which they were first noted and are separated
            // by CR.
            canvas.noteName(noAddress, QStringLiteral("Giver %1").arg(giver));
            if (giver == 1)
                canvas.noteName(QStringLiteral("Printed without a picture"), QStringLiteral("Ann Lee"));
        }
        // Left-out items follow all the reasons, under their own heading.
        canvas.leaveOut(QStringLiteral("\"photo.jpg\" is a link"));
    });
    EXPECT_EQ(result.outcome, RunOutcome::Delivered);
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
    QStringList twenty;
    for (int giver = 1; giver <= 20; ++giver)
        twenty << QStringLiteral("Giver %1").arg(giver);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Printed without an address (the household record is missing): ")
                                      + twenty.join(QStringLiteral(", ")) + QStringLiteral(" and 2 more\r"
                                      "Printed without a picture: Ann Lee\r"
                                      "The printout leaves out:\r\"photo.jpg\" is a link"));
}

namespace {

// A run to the PDF file `name` in `folder` whose pages go to the file as they are finished.
RunOptions streamedToPdf(const qel::test::TempFolder& folder, const QString& name)
{
    RunOptions options;
    options.destination = Destination::PdfFile;
    options.filePath = folder.file(name);
    // streamPages sends each page to the file once it is finished instead of holding it until the
    // run ends.
    options.streamPages = true;
    return options;
}

} // namespace

TEST(ReportRunTest, AWholePdfFileTakesEachPageAsItIsFinished)
{
    qel::test::TempFolder folder;
    const RunOptions options = streamedToPdf(folder, QStringLiteral("streamed.pdf"));
    ReportRun run(options);
    int itemsOnEarlierPages = -1;
    const RunResult result = run.execute([&](ReportCanvas& canvas, ReportRun& r) {
        nameList(canvas, r);
        // The pages before the last one have gone to the file already.
        itemsOnEarlierPages = int(canvas.document().page(0).items.size() + canvas.document().page(1).items.size());
    });
    EXPECT_EQ(result.outcome, RunOutcome::Delivered) << result.message.toStdString();
    EXPECT_EQ(result.pages, 3);
    EXPECT_EQ(itemsOnEarlierPages, 0);
    EXPECT_TRUE(run.document()->page(2).items.empty());
    QFile file(options.filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Counting "/Type /Page" only when a space, CR or LF follows, so the "/Pages" tree entry is
    // not counted.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);
}

// A long run to a file holds no page it sent: only the paper of each, where it changes.
TEST(ReportRunTest, AStreamedRunHoldsThePaperOfThePagesItSent)
{
    qel::test::TempFolder folder;
    ReportRun run(streamedToPdf(folder, QStringLiteral("papers.pdf")));
    const PageSetup envelope = PageSetup::fromPaper(*findPaperSize(QStringLiteral("Envelope #10")), Orientation::Landscape);
    std::vector<size_t> held;
    const RunResult result = run.execute([&](ReportCanvas& canvas, ReportRun&) {
        canvas.home();
        for (int page = 1; page <= 5; ++page) {
            if (page > 1)
                canvas.newPage();
            if (page == 3)
                canvas.setPageSetup(envelope);
            canvas.println(QStringLiteral("page %1").arg(page));
            // Records how many pages the canvas holds after each page; only the current one is
            // kept.
            held.push_back(canvas.document().pages().size());
        }
    });
    ASSERT_EQ(result.outcome, RunOutcome::Delivered) << result.message.toStdString();
    EXPECT_EQ(result.pages, 5);
    EXPECT_EQ(held, (std::vector<size_t>{1, 1, 1, 1, 1}));
    const std::shared_ptr<const ReportDocument> document = run.document();
    EXPECT_EQ(document->pageCount(), 5);
    // The envelope set on page 3 stays for pages 4 and 5.
    const QString papers[] = {"Letter", "Letter", "Envelope #10", "Envelope #10", "Envelope #10"};
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(document->page(page).setup.paperName, papers[page]) << page;
        EXPECT_TRUE(document->page(page).items.empty()) << page;
    }
    EXPECT_EQ(document->page(4).setup.orientation, Orientation::Landscape);
}

TEST(ReportRunTest, AbortPrintingStopsThePaintingAfterThePageBeingPainted)
{
    qel::test::TempFolder folder;
    struct Case {
        int abortAt;    // the progress at which "Abort printing" is clicked
        int abortOf;    // 100 while the names are drawn, 3 while the pages are painted
        int pdfPages;
    };
    // An abort while drawing still paints every page drawn; one while painting stops the painting.
    for (const Case c : {Case{90, 100, 3}, Case{1, 3, 1}}) {
        RunOptions options;
        options.destination = Destination::PdfFile;
        options.filePath = folder.file(QStringLiteral("names-%1.pdf").arg(c.abortOf));
        ReportRun run(options);
        std::vector<int> paintedPages;
        run.setProgressHandler([&](int done, int total) {
            if (total == 3)
                paintedPages.push_back(done);
            if (done == c.abortAt && total == c.abortOf)
                run.abort();
        });
        const RunResult result = run.execute(nameList);
        EXPECT_EQ(result.outcome, RunOutcome::Delivered);
        EXPECT_EQ(result.pages, 3);
        EXPECT_EQ(int(paintedPages.size()), c.pdfPages) << "abort at " << c.abortAt << " of " << c.abortOf;
        QFile file(options.filePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), c.pdfPages)
            << "abort at " << c.abortAt << " of " << c.abortOf;
    }
}

TEST(ReportRunTest, PreviewAndPrinterUseTheRunsPrinterOnlyForTheRun)
{
    // The session's choice names a printer only; the run's choice also gives a paper, a third
    // setting and an orientation.
    const PrinterChoice session{QStringLiteral("Office Laser"), QString(), QString(), std::nullopt};
    selectPrinter(session);
    EXPECT_EQ(currentPrinterName(), QStringLiteral("Office Laser"));
    const PrinterChoice label{QStringLiteral("No Such Label Printer"), QStringLiteral("30252 Address"),
                              QStringLiteral("Left"), Orientation::Landscape};

    RunOptions options;
    options.destination = Destination::Preview;
    options.printer = label;
    options.title = QStringLiteral("Print bar code");
    ReportRun preview(options);
    int shown = 0;
    preview.setPreviewHandler([&](std::shared_ptr<const ReportDocument> document, const QString& title) {
        ++shown;
        EXPECT_EQ(document->pageCount(), 3);
        EXPECT_EQ(title, QStringLiteral("Print bar code"));
        // While the preview handler runs, the run's label printer is the current choice.
        EXPECT_EQ(currentPrinterChoice(), label);
    });
    EXPECT_EQ(preview.execute(nameList).outcome, RunOutcome::Delivered);
    EXPECT_EQ(shown, 1);
    // Once the run is over, the session's choice is current again.
    EXPECT_EQ(currentPrinterChoice(), session);

    options.destination = Destination::Printer;
    ReportRun print(options);
    const RunResult result = print.execute(nameList);
    // The printer does not exist, so printing fails with a message naming it, and the session's
    // choice is restored here too.
    EXPECT_EQ(result.outcome, RunOutcome::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("No Such Label Printer")));
    EXPECT_EQ(currentPrinterChoice(), session);
    // An empty choice resets the current printer to the system default.
    selectPrinter(PrinterChoice());
    // Without a choice the name is the system's default printer (none in a bare test machine).
    EXPECT_EQ(currentPrinterName(), QPrinterInfo::defaultPrinterName());
}

// A printout only reads: when the server goes away under it, the run says what it was doing and that
// nothing was changed, not that something went unsaved.
TEST(ReportRunTest, APrintRunThatLosesTheServerSaysItWasReadingAndChangedNothing)
{
    const std::optional<qel::db::ServerAddress> server = qel::test::testServer();
    // The test needs a live server and is skipped without one.
    if (!server)
        GTEST_SKIP() << qel::test::NoTestServer;
    qel::db::Connection connection;
    connection.openServer(*server);
    // A second connection ends the first one's session from outside.
    qel::db::Connection peer;
    peer.openServer(*server);
    // Document as the destination keeps the output in memory, so no file is involved.
    ReportRun run(RunOptions{.destination = Destination::Document});
    const RunResult result = run.execute([&](ReportCanvas& canvas, ReportRun&) {
        // Inside a transaction the lost session cannot be taken up again quietly: the run has to stop.
        const qel::db::Transaction reading(connection);
        canvas.println(connection.scalar(QStringLiteral("SELECT 'first page'")).toString());
        // pg_terminate_backend, given the pid of the first connection's backend, ends that session
        // while its transaction is open.
        peer.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {connection.scalar(QStringLiteral("SELECT pg_backend_pid()"))});
        // This query runs on the ended session, so it fails and the run stops with Failed.
        canvas.println(connection.scalar(QStringLiteral("SELECT 'second line'")).toString());
    });
    EXPECT_EQ(result.outcome, RunOutcome::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("while the printout was reading its data"))) << qPrintable(result.message);
    EXPECT_TRUE(result.message.contains(QStringLiteral("Nothing was printed and nothing was changed.")));
    // The message describes a read that changed nothing, so it does not speak of anything going
    // unsaved.
    EXPECT_FALSE(result.message.contains(QStringLiteral("saved"))) << qPrintable(result.message);
}
