#pragma once

#include <QPrintPreviewDialog>

#include <memory>

#include "platform/report/PainterRenderer.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportDocument.h"

namespace qel::report {

// The screen preview of a report: it shows the recorded pages and prints the same pages from its
// print button. The report itself runs once; the dialog only renders what was recorded. Pages
// are shown and printed on the paper, bin and orientation of the printer choice of the session
// when the dialog opens (a label run keeps its label stock).
class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(std::shared_ptr<const ReportDocument> document, const QString& title, QWidget* parent = nullptr);

    const ReportDocument& document() const { return *document_; }
    // Opens over the whole screen at 100 % (full size also where no window manager maximises).
    void setMaximisedAtActualSize();
    // The result of the last rendering (to the preview or the printer).
    bool lastRenderOk() const { return lastRenderOk_; }

private:
    void render(QPrinter* printer);

    std::shared_ptr<const ReportDocument> document_;
    PrinterChoice choice_;
    PageOverride override_;
    bool lastRenderOk_ = false;
};

// A preview handler of a report run: the preview modal, maximised at 100 %.
void showMaximisedPreview(std::shared_ptr<const ReportDocument> document, const QString& title);

} // namespace qel::report
