/*
 * Shows a report's recorded pages and prints them. Both public constructors delegate to a private
 * one, which reads the session's printer choice and its page override once. The finished-document
 * constructor gives PreviewPages the shared document. The running one gives it the drawing by
 * reference and leaves document_ empty, which running() reads as still drawing. During a run,
 * showFinishedPages grows the page count, and runEnded takes the whole document and enables "Last
 * page" and "Print". Printing goes from printClicked's system dialog to print(), which renders the
 * chosen range with PainterRenderer under a modal progress dialog.
 */
#include "platform/report/ReportPreviewDialog.h"

#include <QAction>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/report/PreviewPages.h"
#include "platform/report/PrinterOutput.h"
#include "platform/ui/Prompts.h"

namespace qel::report {

// override_ is computed from choice_, which works only because choice_ is declared before
// override_ in the class.
ReportPreviewDialog::ReportPreviewDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
    , choice_(currentPrinterChoice())
    , override_(overrideFor(choice_))
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    // An empty title falls back to "Print Preview".
    setWindowTitle(title.isEmpty() ? QStringLiteral("Print Preview") : title);
    setSizeGripEnabled(true);
}

ReportPreviewDialog::ReportPreviewDialog(std::shared_ptr<const ReportDocument> document, const QString& title,
                                         QWidget* parent)
    : ReportPreviewDialog(title, parent)
{
    document_ = std::move(document);
    // document_ is filled first, so PreviewPages gets the held pointer and not the moved-from
    // parameter.
    pages_ = new PreviewPages(document_, override_, this);
    addTools();
}

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument& drawing, const QString& title, QWidget* parent)
    : ReportPreviewDialog(title, parent)
{
    // document_ stays null here, so running() is true until runEnded.
    pages_ = new PreviewPages(drawing, override_, this);
    addTools();
}

void ReportPreviewDialog::addTools()
{
    auto* tools = new QToolBar(this);
    tools->addAction(QStringLiteral("Fit width"), pages_, &PreviewPages::fitToWidth);
    // Zoom steps multiply or divide by 1.25, so zooming in and then out returns to the same
    // factor: 1.0, then 1.25, then 1.0.
    tools->addAction(QStringLiteral("Zoom in"), this, [this] { pages_->setZoomFactor(pages_->zoomFactor() * 1.25); });
    tools->addAction(QStringLiteral("Zoom out"), this, [this] { pages_->setZoomFactor(pages_->zoomFactor() / 1.25); });
    tools->addAction(QStringLiteral("Actual size"), this, [this] { pages_->setZoomFactor(1.0); });
    tools->addSeparator();
    tools->addAction(QStringLiteral("First page"), this, [this] { pages_->setCurrentPage(1); });
    tools->addAction(QStringLiteral("Previous page"), this, [this] { pages_->setCurrentPage(pages_->currentPage() - 1); });
    pageBox_ = new QSpinBox(tools);
    pageBox_->setObjectName(QStringLiteral("PageNumber"));
    // With keyboard tracking off, a typed page number changes the page only on Enter or when focus
    // leaves the box.
    pageBox_->setKeyboardTracking(false);
    tools->addWidget(pageBox_);
    pageCount_ = new QLabel(tools);
    pageCount_->setObjectName(QStringLiteral("PageCount"));
    tools->addWidget(pageCount_);
    tools->addAction(QStringLiteral("Next page"), this, [this] { pages_->setCurrentPage(pages_->currentPage() + 1); });
    lastPage_ = tools->addAction(QStringLiteral("Last page"), this, [this] { pages_->setCurrentPage(pages_->pageCount()); });
    lastPage_->setObjectName(QStringLiteral("LastPage"));
    tools->addSeparator();
    print_ = tools->addAction(QStringLiteral("Print"), this, &ReportPreviewDialog::printClicked);
    print_->setObjectName(QStringLiteral("PrintPages"));
    abort_ = tools->addAction(QStringLiteral("Abort"), this, &ReportPreviewDialog::askAbort);
    abort_->setObjectName(QStringLiteral("AbortRun"));
    abort_->setToolTip(QStringLiteral("Stop the report; the pages drawn so far stay in the preview"));
    tools->addAction(QStringLiteral("Close"), this, &QDialog::reject);
    // The last page and the printing wait for the whole report.
    lastPage_->setEnabled(!running());
    print_->setEnabled(!running());
    abort_->setVisible(running());
    // This must come after pageBox_ and pageCount_ exist, since showPageCount writes to both.
    showPageCount();

    // The spin box and PreviewPages are linked both ways; showPageNumber blocks the box's signals,
    // so a page change does not echo back.
    connect(pageBox_, &QSpinBox::valueChanged, pages_, &PreviewPages::setCurrentPage);
    connect(pages_, &PreviewPages::currentPageChanged, this, &ReportPreviewDialog::showPageNumber);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(pages_, 1);
    pages_->setFocus();
    // Most of the screen, so that a page's width shows at 100 %.
    if (const QScreen* shown = screen())
        resize(shown->availableSize() * 0.85);
}

ReportPreviewDialog::~ReportPreviewDialog()
{
    // The painted pages and then the document go now, and with them the memory they took.
    delete pages_;
    pages_ = nullptr;
    letGo(document_);
}

void ReportPreviewDialog::showFinishedPages(int count)
{
    // count is the number of pages finished so far; the spin box range and the label follow it.
    pages_->showPages(count);
    showPageCount();
}

void ReportPreviewDialog::runEnded(std::shared_ptr<const ReportDocument> whole)
{
    document_ = std::move(whole);
    // PreviewPages moves from the borrowed drawing to the shared document, which this dialog now
    // keeps alive.
    pages_->setDocument(document_);
    showPageCount();
    lastPage_->setEnabled(true);
    print_->setEnabled(true);
    abort_->setVisible(false);
}

void ReportPreviewDialog::showPageCount()
{
    // Blocking signals stops setRange from clamping the value and emitting valueChanged, which
    // would turn the page. With zero pages the range stays 1..1 and the label reads " of 0 ".
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setRange(1, std::max(1, pages_->pageCount()));
    pageCount_->setText(QStringLiteral(" of %1 ").arg(pages_->pageCount()));
}

void ReportPreviewDialog::askAbort()
{
    // abortAsked_ is never cleared, so each dialog emits abortRequested at most once.
    if (abortAsked_)
        return;
    abortAsked_ = true;
    abort_->setEnabled(false);
    emit abortRequested();
}

void ReportPreviewDialog::done(int result)
{
    // Closing during a run asks for the abort first; if Abort was already clicked, askAbort
    // returns at once.
    if (running())
        askAbort();
    QDialog::done(result);
}

void ReportPreviewDialog::showPageNumber(int page)
{
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setValue(page);
}

void ReportPreviewDialog::setMaximisedAtActualSize()
{
    // The geometry is set before the maximised state, so the window fills the screen even where no
    // window manager maximises it.
    if (const QScreen* shown = screen())
        setGeometry(shown->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    pages_->setZoomFactor(1.0);
}

void ReportPreviewDialog::printClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    // The session's printer is used only while the system still knows it; otherwise the QPrinter
    // keeps Qt's default printer.
    if (!choice_.printerName.isEmpty() && !QPrinterInfo::printerInfo(choice_.printerName).isNull())
        printer.setPrinterName(choice_.printerName);
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The page range offered runs from 1 to the current page count; Print is enabled only after
    // runEnded.
    dialog.setMinMax(1, pages_->pageCount());
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

bool ReportPreviewDialog::print(QPrinter& printer)
{
    // Without a document, print() returns false and leaves lastRenderOk_ as it was.
    if (!document_)
        return false;
    // Full page and bin are set here as well, because callers may pass a printer that did not come
    // through printClicked.
    printer.setFullPage(true);
    selectBin(printer, choice_.binName);
    // Printing thousands of pages takes a while: the page being printed shows, over the preview,
    // and "Abort printing" stops after it, with the pages before it kept.
    QProgressDialog status(this);
    status.setObjectName(QStringLiteral("PrintStatus"));
    status.setWindowTitle(QStringLiteral("Report Status"));
    status.setCancelButtonText(QStringLiteral("&Abort printing"));
    status.setWindowModality(Qt::WindowModal);
    status.setMinimumDuration(0);
    // Auto reset is off, so the dialog does not reset itself when the value reaches its maximum.
    status.setAutoReset(false);
    // Processing events lets a click on "Abort printing" register; the callback returns false once
    // it has.
    const PagePainted painted = [&status](int done, int total) {
        status.setMaximum(total);
        status.setLabelText(QStringLiteral("Printing page %1").arg(done));
        status.setValue(done);
        QCoreApplication::processEvents();
        return !status.wasCanceled();
    };
    // The same page override as the preview, and the range read from the printer, decide which
    // pages are painted and on what paper.
    const OutputResult printed = PainterRenderer(*document_).renderAll(printer, override_, chosenPageRange(printer), {}, painted);
    lastRenderOk_ = printed.ok();
    // A failure is shown as an error prompt; the stored flag is what lastRenderOk() reports.
    if (!lastRenderOk_)
        ui::prompts().error(windowTitle(), printed.message());
    return lastRenderOk_;
}

} // namespace qel::report
