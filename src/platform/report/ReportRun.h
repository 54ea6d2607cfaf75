#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "platform/report/PageSetup.h"
#include "platform/report/PainterRenderer.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/RunPreview.h"

namespace qel::report {

class ReportCanvas;

// Where a finished report goes. Document only records it (for the caller or a test to read).
enum class Destination : quint8 { Document, Printer, Preview, PdfFile, RtfFile, TextFile };

// The destination a window can reach: the printer only where one is installed, else the preview,
// which prints to a PDF file.
Destination reachableDestination(Destination destination);

struct RunOptions {
    Destination destination = Destination::Document;
    QString filePath{};                       // for the PDF, RTF and text files
    std::optional<PrinterChoice> printer{};   // for the printer; the session's choice when not given
    QString title{};                          // print job and preview caption, PDF title
    PageSetup page{};                         // the paper the report starts on
    std::optional<PageRange> pages{};         // printer and PDF file: only these pages
    bool askPrinter = false;                  // printer: the print dialog first (printer, pages, copies)
    PrintCopies copies{};                     // printer: the copies, unless the print dialog chooses
    // A whole PDF file takes each page as it is finished and the page's items are let go, so a
    // long run's memory does not grow with its pages; document() then holds no items.
    bool streamPages = false;
    // The body counts what it prints (ReportRun::countPrinted): a run that printed nothing and was
    // not aborted delivers no page, whatever frame it drew, and ends as Empty, with nothingPrinted
    // unless it named whom it left out.
    bool countsPrinted = false;
    // The preview window: maximised, left open once the run is over.
    PreviewLook previewLook{};
};

// What the print dialog of a printer run chose.
struct PrintDialogAnswer {
    PrinterChoice printer;
    std::optional<PageRange> pages;
    QString pdfFile;  // "print to file": the pages go to this PDF file instead
    PrintCopies copies{};
};

enum class RunOutcome : quint8 {
    Delivered,  // the pages went to the destination (also after an abort: what was drawn)
    Empty,      // the report drew nothing
    Cancelled,  // cancelled: nothing was sent anywhere
    Failed,     // the report or its destination failed; message says why
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Empty;
    QString message;
    int pages = 0;
    QString filePath;  // delivered to a file: which one
    // With RunOptions::countsPrinted: the body printed nothing and left nothing out (the names it
    // left out were named).
    bool nothingPrinted = false;
};

// One run of a report on the GUI thread. The body draws on the canvas and, between rows, calls
// keepGoing(), which lets pending window events through (at most every 50 ms, so the "Abort"
// button can be clicked) and says whether to go on. abort() ends the run after the current row
// and still delivers the pages drawn; cancel() ends it and delivers nothing. A body that throws
// ends the run as Failed, with nothing delivered.
// A run to the preview opens its window (RunPreview) at the first keepGoing() after the first page
// is finished and hands it the later pages as it lets the events through, so the first page shows
// while the rest is drawn; execute() returns once the window is closed.
class ReportRun {
public:
    using Body = std::function<void(ReportCanvas&, ReportRun&)>;
    using ProgressHandler = std::function<void(int done, int total)>;
    using PreviewHandler = std::function<void(std::shared_ptr<const ReportDocument>, const QString& title)>;
    // Asks for the printer and the pages of a document of `pageCount` pages; nothing on Cancel.
    using PrintDialogHandler = std::function<std::optional<PrintDialogAnswer>(const PrinterChoice& current, int pageCount)>;

    explicit ReportRun(RunOptions options = RunOptions());
    ~ReportRun();

    void setProgressHandler(ProgressHandler handler) { progressHandler_ = std::move(handler); }
    // Shows the pages when the run is over, in place of the preview window (tests, and windows that
    // show the pages their own way).
    void setPreviewHandler(PreviewHandler handler) { previewHandler_ = std::move(handler); }
    // What "Abort" in the preview window, or closing it, does while the run draws: the window's
    // own Abort, so that its status says so; abort() where none is set.
    void setAbortHandler(std::function<void()> handler) { abortHandler_ = std::move(handler); }
    // With askPrinter: the default shows the system's print dialog with its page range.
    void setPrintDialogHandler(PrintDialogHandler handler) { printDialogHandler_ = std::move(handler); }
    const RunOptions& options() const { return options_; }

    RunResult execute(const Body& body);

    // For the body.
    bool keepGoing();
    void progress(int done, int total);
    void abort()
    {
        aborted_ = true;
        ++aborts_;
    }
    void cancel() { cancelled_ = true; }
    // What the body printed (names, rows, items), for RunOptions::countsPrinted.
    void countPrinted(int count = 1) { printed_ += count; }
    bool aborted() const { return aborted_; }
    bool cancelled() const { return cancelled_; }

    // What the last execute recorded (with streamPages: the pages' paper, not their items; for
    // the preview: the pages packed, read through ReportDocument::items).
    std::shared_ptr<const ReportDocument> document() const { return document_; }

private:
    RunResult deliver();
    void letEventsThrough();
    void abortFromPreview();

    RunOptions options_;
    ProgressHandler progressHandler_;
    PreviewHandler previewHandler_;
    PrintDialogHandler printDialogHandler_;
    std::function<void()> abortHandler_;
    std::unique_ptr<RunPreview> preview_;  // the preview window of the run under way
    std::shared_ptr<const ReportDocument> document_;
    QElapsedTimer sinceEvents_;
    bool aborted_ = false;
    int aborts_ = 0;  // abort() calls, so painting stops only for one made while it paints
    bool cancelled_ = false;
    int printed_ = 0;
};

} // namespace qel::report
