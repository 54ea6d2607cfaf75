#include "platform/report/ReportPreviewDialog.h"

#include <QPrinterInfo>

#include "platform/report/PainterRenderer.h"
#include "platform/report/PrinterChoice.h"

namespace qel::report {

ReportPreviewDialog::ReportPreviewDialog(std::shared_ptr<const ReportDocument> document, const QString& title,
                                         QWidget* parent)
    : QPrintPreviewDialog(parent)
    , document_(std::move(document))
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Print Preview") : title);
    const PrinterChoice choice = currentPrinterChoice();
    if (!choice.printerName.isEmpty() && !QPrinterInfo::printerInfo(choice.printerName).isNull())
        printer()->setPrinterName(choice.printerName);
    printer()->setFullPage(true);
    printer()->setDocName(windowTitle());
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreviewDialog::render);
}

void ReportPreviewDialog::render(QPrinter* printer)
{
    printer->setFullPage(true);
    lastRenderOk_ = PainterRenderer(*document_).renderAll(*printer).ok();
}

} // namespace qel::report
