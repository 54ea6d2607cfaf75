#pragma once

#include <QDialog>

#include <memory>

#include "platform/report/PainterRenderer.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportDocument.h"

class QLabel;
class QPrinter;
class QSpinBox;

namespace qel::report {

class PreviewPages;

// The screen preview of a report: it shows the recorded pages and prints the same pages from its
// print button. The report itself runs once; the dialog only paints what was recorded, a page when
// it is shown (PreviewPages). Pages are shown and printed on the paper, bin and orientation of the
// printer choice of the session when the dialog opens (a label run keeps its label stock).
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(std::shared_ptr<const ReportDocument> document, const QString& title, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    const ReportDocument& document() const { return *document_; }
    PreviewPages& pages() const { return *pages_; }
    // Opens over the whole screen at 100 % (full size also where no window manager maximises).
    void setMaximisedAtActualSize();
    // What the print button does once its print dialog is answered: the pages the printer's range
    // chose (all without one) on that printer, with their progress in "Report Status" and its
    // "Abort printing". The result of the last printing (an aborted one keeps what it printed).
    bool print(QPrinter& printer);
    bool lastRenderOk() const { return lastRenderOk_; }

private:
    void printClicked();
    void showPageNumber(int page);

    std::shared_ptr<const ReportDocument> document_;
    PrinterChoice choice_;
    PageOverride override_;
    PreviewPages* pages_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    bool lastRenderOk_ = false;
};

// A preview handler of a report run: the preview modal, maximised at 100 %.
void showMaximisedPreview(std::shared_ptr<const ReportDocument> document, const QString& title);

} // namespace qel::report
