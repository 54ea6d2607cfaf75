#include "platform/report/ReportRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPrintDialog>
#include <QScopeGuard>

#include <exception>

#include "platform/db/ServerMessages.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PrinterOutput.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/RtfWriter.h"
#include "platform/report/TextWriter.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

namespace qel::report {

namespace {

constexpr qint64 kEventIntervalMs = 50;

std::optional<PrintDialogAnswer> showPrintDialog(const PrinterChoice& current, int pageCount)
{
    PreparedPrinter prepared = preparePrinter(current);
    if (!prepared.printer) {
        // Without the printer the dialog still offers the others and printing to a PDF file.
        prepared.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        prepared.printer->setFullPage(true);
    }
    QPrintDialog dialog(prepared.printer.get(), QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintDialogAnswer answer{current, chosenPageRange(*prepared.printer), QString(),
                             PrintCopies{prepared.printer->copyCount(), prepared.printer->collateCopies()}};
    answer.printer.printerName = prepared.printer->printerName();
    if (prepared.printer->outputFormat() == QPrinter::PdfFormat)
        answer.pdfFile = prepared.printer->outputFileName();
    return answer;
}

RunResult fromOutput(const OutputResult& output, int pages, const QString& filePath = QString())
{
    if (output.ok())
        return RunResult{RunOutcome::Delivered, QString(), pages, filePath};
    return RunResult{RunOutcome::Failed, output.message(), pages, {}};
}

} // namespace

Destination reachableDestination(Destination destination)
{
    return destination == Destination::Printer && !printerInstalled() ? Destination::Preview : destination;
}

ReportRun::ReportRun(RunOptions options)
    : options_(std::move(options))
    , printDialogHandler_(showPrintDialog)
{
}

void ReportRun::letEventsThrough()
{
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventIntervalMs) {
        // The pages finished since go to the preview as often as the window can show them.
        if (preview_)
            preview_->showFinishedPages();
        QCoreApplication::processEvents();
        // What those events asked to repaint (a page turned, a button pressed) is painted now, not
        // at the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        sinceEvents_.restart();
    }
}

ReportRun::~ReportRun()
{
    letGo(document_);
}

bool ReportRun::keepGoing()
{
    // The first finished page opens the preview, and is painted at once.
    if (preview_ && !preview_->opened() && preview_->showFinishedPages())
        sinceEvents_.invalidate();
    letEventsThrough();
    return !aborted_ && !cancelled_;
}

void ReportRun::abortFromPreview()
{
    if (abortHandler_)
        abortHandler_();
    else
        abort();
}

void ReportRun::progress(int done, int total)
{
    if (progressHandler_)
        progressHandler_(done, total);
}

RunResult ReportRun::execute(const Body& body)
{
    aborted_ = false;
    cancelled_ = false;
    printed_ = 0;
    document_.reset();
    sinceEvents_.invalidate();

    ReportCanvas canvas(options_.page);
    std::optional<PdfPageStream> stream;
    // The preview prints on the run's printer; the session's choice is back once it closes.
    std::optional<PrinterChoiceGuard> previewPrinter;
    if (options_.streamPages && options_.destination == Destination::PdfFile && !options_.pages) {
        stream.emplace(options_.filePath, options_.title);
        canvas.setPageSink([&stream](const ReportDocument& document, int page) { stream->addPage(document, page); });
    } else if (options_.destination == Destination::Preview) {
        // The preview holds every page until it closes, and paints a page only when it is shown.
        canvas.packFinishedPages();
        if (options_.printer)
            previewPrinter.emplace(*options_.printer);
        if (!previewHandler_)
            preview_ = std::make_unique<RunPreview>(canvas.document(), options_.title, options_.previewLook,
                                                    [this] { abortFromPreview(); });
    }
    // A preview window still open when the run ends without delivering (failed, cancelled, nothing
    // printed) closes; so does a delivered one, once it was waited for.
    const auto closePreview = qScopeGuard([this] { preview_.reset(); });
    try {
        body(canvas, *this);
    } catch (const db::UnreachableError& error) {
        // A printout only reads: the saving the connection's own message speaks of was none.
        if (error.lostHost().isEmpty())
            return RunResult{RunOutcome::Failed, ui::errorText(error).value_or(QString()), 0, {}};
        db::logError(error);
        return RunResult{RunOutcome::Failed, db::connectionLostWhilePrintingMessage(error.lostHost()), 0, {}};
    } catch (const db::Error& error) {
        return RunResult{RunOutcome::Failed, ui::errorText(error).value_or(QString()), 0, {}};
    } catch (const std::exception& error) {
        return RunResult{RunOutcome::Failed, QString::fromUtf8(error.what()), 0, {}};
    }
    if (cancelled_)
        return RunResult{RunOutcome::Cancelled, QString(), 0, {}};
    // Said before the pages go out, once for the whole run.
    QStringList told = canvas.namesNoted();
    if (!canvas.leftOut().isEmpty())
        told << QStringLiteral("The printout leaves out:\r%1").arg(canvas.leftOut().join(QLatin1Char('\r')));
    const auto tell = [&] {
        if (!told.isEmpty())
            ui::prompts().warning(options_.title, told.join(QLatin1Char('\r')));
    };
    // Headings over nobody are no printout; an aborted run still delivers what it drew. Names
    // found and all left out are named: the run did not find nobody.
    if (options_.countsPrinted && printed_ == 0 && !aborted_) {
        tell();
        return RunResult{RunOutcome::Empty, QString(), 0, {}, told.isEmpty()};
    }
    tell();
    document_ = std::make_shared<const ReportDocument>(canvas.takeDocument());
    if (document_->pageCount() == 0)
        return RunResult{RunOutcome::Empty, QString(), 0, {}};
    if (stream)
        return fromOutput(stream->finish(), document_->pageCount(), options_.filePath);
    return deliver();
}

RunResult ReportRun::deliver()
{
    const int pages = document_->pageCount();
    // Painting a long run on a printer or in a file takes a while of its own: its progress shows
    // and "Abort printing" stops it after the page being painted, with the pages before it kept.
    // An abort while drawing has had its say: the pages drawn are all painted.
    const int abortsBefore = aborts_;
    const PagePainted painted = [this, abortsBefore](int done, int total) {
        progress(done, total);
        letEventsThrough();
        return aborts_ == abortsBefore && !cancelled_;
    };
    switch (options_.destination) {
    case Destination::Document:
        return RunResult{RunOutcome::Delivered, QString(), pages, {}};
    case Destination::Printer: {
        std::optional<PrinterChoice> printer = options_.printer;
        std::optional<PageRange> range = options_.pages;
        PrintCopies copies = options_.copies;
        if (options_.askPrinter && printDialogHandler_) {
            const auto answer = printDialogHandler_(printer.value_or(currentPrinterChoice()), pages);
            if (!answer)
                return RunResult{RunOutcome::Cancelled, QString(), pages, {}};
            if (!answer->pdfFile.isEmpty())
                return fromOutput(writePdf(*document_, answer->pdfFile, options_.title, answer->pages, painted), pages,
                                  answer->pdfFile);
            printer = answer->printer;
            range = answer->pages;
            copies = answer->copies;
        }
        return fromOutput(printDocument(*document_, printer, options_.title, range, copies, painted), pages);
    }
    case Destination::Preview:
        if (previewHandler_)
            previewHandler_(document_, options_.title);
        else
            preview_->showWhole(document_);
        return RunResult{RunOutcome::Delivered, QString(), pages, {}};
    case Destination::PdfFile:
        return fromOutput(writePdf(*document_, options_.filePath, options_.title, options_.pages, painted), pages,
                          options_.filePath);
    case Destination::RtfFile:
        return fromOutput(writeRtfFile(*document_, options_.filePath), pages, options_.filePath);
    case Destination::TextFile:
        return fromOutput(writeTextFile(*document_, options_.filePath), pages, options_.filePath);
    }
    return RunResult{RunOutcome::Failed, QStringLiteral("Unknown destination."), pages, {}};
}

} // namespace qel::report
