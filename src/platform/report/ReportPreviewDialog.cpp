#include "platform/report/ReportPreviewDialog.h"

#include <QApplication>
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
#include "platform/ui/ModalShow.h"

namespace qel::report {

ReportPreviewDialog::ReportPreviewDialog(std::shared_ptr<const ReportDocument> document, const QString& title,
                                         QWidget* parent)
    : QDialog(parent)
    , document_(std::move(document))
    , choice_(currentPrinterChoice())
    , override_(overrideFor(choice_))
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Print Preview") : title);
    setSizeGripEnabled(true);
    pages_ = new PreviewPages(document_, override_, this);

    auto* tools = new QToolBar(this);
    tools->addAction(QStringLiteral("Fit width"), pages_, &PreviewPages::fitToWidth);
    tools->addAction(QStringLiteral("Zoom in"), this, [this] { pages_->setZoomFactor(pages_->zoomFactor() * 1.25); });
    tools->addAction(QStringLiteral("Zoom out"), this, [this] { pages_->setZoomFactor(pages_->zoomFactor() / 1.25); });
    tools->addAction(QStringLiteral("Actual size"), this, [this] { pages_->setZoomFactor(1.0); });
    tools->addSeparator();
    tools->addAction(QStringLiteral("First page"), this, [this] { pages_->setCurrentPage(1); });
    tools->addAction(QStringLiteral("Previous page"), this, [this] { pages_->setCurrentPage(pages_->currentPage() - 1); });
    pageBox_ = new QSpinBox(tools);
    pageBox_->setObjectName(QStringLiteral("PageNumber"));
    pageBox_->setRange(1, std::max(1, pages_->pageCount()));
    pageBox_->setKeyboardTracking(false);
    tools->addWidget(pageBox_);
    auto* count = new QLabel(QStringLiteral(" of %1 ").arg(pages_->pageCount()), tools);
    count->setObjectName(QStringLiteral("PageCount"));
    tools->addWidget(count);
    tools->addAction(QStringLiteral("Next page"), this, [this] { pages_->setCurrentPage(pages_->currentPage() + 1); });
    tools->addAction(QStringLiteral("Last page"), this, [this] { pages_->setCurrentPage(pages_->pageCount()); });
    tools->addSeparator();
    tools->addAction(QStringLiteral("Print"), this, &ReportPreviewDialog::printClicked);
    tools->addAction(QStringLiteral("Close"), this, &QDialog::reject);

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

void ReportPreviewDialog::showPageNumber(int page)
{
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setValue(page);
}

void ReportPreviewDialog::setMaximisedAtActualSize()
{
    if (const QScreen* shown = screen())
        setGeometry(shown->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    pages_->setZoomFactor(1.0);
}

void showMaximisedPreview(std::shared_ptr<const ReportDocument> document, const QString& title)
{
    ReportPreviewDialog dialog(std::move(document), title, QApplication::activeWindow());
    dialog.setMaximisedAtActualSize();
    qel::ui::showModal(dialog);
}

void ReportPreviewDialog::printClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!choice_.printerName.isEmpty() && !QPrinterInfo::printerInfo(choice_.printerName).isNull())
        printer.setPrinterName(choice_.printerName);
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, document_->pageCount());
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

bool ReportPreviewDialog::print(QPrinter& printer)
{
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
    status.setAutoReset(false);
    const PagePainted painted = [&status](int done, int total) {
        status.setMaximum(total);
        status.setLabelText(QStringLiteral("Printing page %1").arg(done));
        status.setValue(done);
        QCoreApplication::processEvents();
        return !status.wasCanceled();
    };
    lastRenderOk_ = PainterRenderer(*document_).renderAll(printer, override_, chosenPageRange(printer), {}, painted).ok();
    return lastRenderOk_;
}

} // namespace qel::report
