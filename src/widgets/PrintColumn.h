#pragma once

// The printing column of a report window: the printer box, the " Destination " group, the status
// row and the Abort and Begin buttons. Abort stops the run the column is driving; the window adds
// only its own options and the body of its report.

#include "widgets/DestinationGroup.h"
#include "widgets/PrintStatusRow.h"
#include "widgets/PrintStatusWidgets.h"

#include <QObject>

#include <optional>

class PrinterFontBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The component names and captions the windows give the column's parts.
struct PrintColumnParts {
    const char* progressName = "ProgressBar";
    QString abortCaption = QStringLiteral("&Abort Printing");
    const char* abortName = "AbortPrintingButton";
    const char* beginName = "BeginPrintingButton";
    QString beginCaption = QStringLiteral("Begin &Printing");
    DestinationButtons buttons{.pdf = true, .disk = false};
    bool fonts = true;  // the printer box offers the printer font
};

class PrintColumn : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(PrintColumn)

public:
    explicit PrintColumn(QWidget* page, const PrintColumnParts& parts = {});

    PrinterFontBox* const Printer;
    DestinationGroup* const Destination;
    const PrintStatusRow Status;
    QPushButton* const Abort;
    QPushButton* const Begin;

    PrintStatusWidgets& Display() { return display_; }

    // The column as one layout: `boxes` (the window's own, if any) above the printer and the
    // destination, then the status row, then Abort, `buttons` and Begin side by side.
    QVBoxLayout* MakeLayout(const QList<QWidget*>& boxes = {}, const QList<QWidget*>& buttons = {});
    // The column laid out across a page, below the window's own boxes: the printer and the
    // destination side by side, the status row, then Abort, `buttons`, a gap and Begin.
    QVBoxLayout* MakeWideLayout(const QList<QWidget*>& buttons = {});

    // Runs `body` to the chosen destination with Abort enabled while it lasts, and leaves the
    // status row as ShowRunEnd says. The preview handler is LastRun's companion for tests.
    qel::report::RunResult Run(ReportRequest request, const qel::report::ReportRun::Body& body);
    // False once Abort was clicked during the run.
    bool KeepGoing() const;
    qel::report::ReportRun* CurrentRun() const { return current_; }

    std::optional<qel::report::RunResult> LastRun;
    qel::report::ReportRun::PreviewHandler PreviewHandler;

    // What Abort does: stops the run and shows " Printing Aborted!".
    void AbortClick();

private:
    QHBoxLayout* buttonRow(const QList<QWidget*>& buttons, bool gap) const;

    PrintStatusWidgets display_;
    qel::report::ReportRun* current_ = nullptr;
};
