#include "platform/report/ReportPreviewDialog.h"

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScreen>

#include "platform/report/PrinterOutput.h"
#include "platform/ui/ModalShow.h"

namespace qel::report {

ReportPreviewDialog::ReportPreviewDialog(std::shared_ptr<const ReportDocument> document, const QString& title,
                                         QWidget* parent)
    : QPrintPreviewDialog(parent)
    , document_(std::move(document))
    , choice_(currentPrinterChoice())
    , override_(overrideFor(choice_))
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Print Preview") : title);
    if (!choice_.printerName.isEmpty() && !QPrinterInfo::printerInfo(choice_.printerName).isNull())
        printer()->setPrinterName(choice_.printerName);
    printer()->setFullPage(true);
    printer()->setDocName(windowTitle());
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreviewDialog::render);
}

void ReportPreviewDialog::setMaximisedAtActualSize()
{
    if (const QScreen* shown = screen())
        setGeometry(shown->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    if (auto* pages = findChild<QPrintPreviewWidget*>()) {
        pages->setZoomMode(QPrintPreviewWidget::CustomZoom);
        pages->setZoomFactor(1.0);
    }
}

void showMaximisedPreview(std::shared_ptr<const ReportDocument> document, const QString& title)
{
    ReportPreviewDialog dialog(std::move(document), title, QApplication::activeWindow());
    dialog.setMaximisedAtActualSize();
    qel::ui::showModal(dialog);
}

void ReportPreviewDialog::render(QPrinter* printer)
{
    printer->setFullPage(true);
    selectBin(*printer, choice_.binName);
    // The preview shows every page; its Print button prints the pages its print dialog chose.
    lastRenderOk_ = PainterRenderer(*document_).renderAll(*printer, override_, chosenPageRange(*printer)).ok();
}

} // namespace qel::report
