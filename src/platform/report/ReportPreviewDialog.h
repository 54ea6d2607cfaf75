#pragma once

#include <QDialog>

#include <memory>

#include "platform/report/PainterRenderer.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportDocument.h"

class QAction;
class QLabel;
class QPrinter;
class QSpinBox;

namespace qel::report {

class PreviewPages;

// The screen preview of a report: it shows the recorded pages and prints the same pages from its
// print button. The report itself runs once; the dialog only paints what was recorded, a page when
// it is shown (PreviewPages). Pages are shown and printed on the paper, bin and orientation of the
// printer choice of the session when the dialog opens (a label run keeps its label stock).
// The preview of a run still drawing shows the pages finished so far, their count growing as the
// run goes on; "Last page" and "Print" wait for the run's end, and "Abort" (or closing the
// preview) asks for the run to stop.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(std::shared_ptr<const ReportDocument> document, const QString& title, QWidget* parent = nullptr);
    // The preview of a run drawing `drawing`, which stays valid until runEnded: no page until
    // showFinishedPages.
    ReportPreviewDialog(const ReportDocument& drawing, const QString& title, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    PreviewPages& pages() const { return *pages_; }
    // While the run draws: its first `count` pages are finished.
    void showFinishedPages(int count);
    // The run is over with these pages (the drawing's, taken whole): every page shows, and "Last
    // page" and "Print" serve.
    void runEnded(std::shared_ptr<const ReportDocument> whole);
    bool running() const { return !document_; }

    // Opens over the whole screen at 100 % (full size also where no window manager maximises).
    void setMaximisedAtActualSize();
    // What the print button does once its print dialog is answered: the pages the printer's range
    // chose (all without one) on that printer, with their progress in "Report Status" and its
    // "Abort printing". The result of the last printing (an aborted one keeps what it printed).
    bool print(QPrinter& printer);
    bool lastRenderOk() const { return lastRenderOk_; }

    // Closing the preview while the run draws asks for the run to stop as "Abort" does.
    void done(int result) override;

signals:
    // "Abort" was clicked, or the preview closed, while the run was drawing (once a run).
    void abortRequested();

private:
    ReportPreviewDialog(const QString& title, QWidget* parent);
    void addTools();
    void askAbort();
    void printClicked();
    void showPageNumber(int page);
    void showPageCount();

    std::shared_ptr<const ReportDocument> document_;  // none while the run draws
    PrinterChoice choice_;
    PageOverride override_;
    PreviewPages* pages_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QAction* lastPage_ = nullptr;
    QAction* print_ = nullptr;
    QAction* abort_ = nullptr;
    bool abortAsked_ = false;
    bool lastRenderOk_ = false;
};

} // namespace qel::report
