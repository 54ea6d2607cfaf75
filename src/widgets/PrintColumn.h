#pragma once

// The printing column of a report window: the printer box, the " Destination " group, the status
// row and the Abort and Begin buttons. Abort stops the run the column is driving; the window adds
// only its own options and the body of its report.

#include "widgets/DestinationGroup.h"
#include "widgets/PrintStatusRow.h"
#include "widgets/PrintStatusWidgets.h"

#include <QFont>
#include <QObject>

#include <optional>

class QDialog;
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
    // Begin is off while a run lasts: the run lets window events through for Abort, and no second
    // run may start inside it.
    bool holdBegin = false;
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
    // The foot of a dialog whose printer and destination stand with its other choices: the status
    // row, then Abort, Begin, "Help" (opening the help at `helpContext`) and "Close" at the right.
    QVBoxLayout* MakeDialogFoot(QDialog* dialog, int helpContext);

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
    // After Run: `text` in the status panel where the pages reached the printer or the screen (a
    // file's run names its file instead, an aborted run keeps saying so); false where the run
    // delivered nothing.
    bool ShowDelivered(const QString& text);
    qel::report::ReportRun* CurrentRun() const { return current_; }

    std::optional<qel::report::RunResult> LastRun;
    qel::report::ReportRun::PreviewHandler PreviewHandler;

    // What Abort does: stops the run and shows " Printing Aborted!".
    void AbortClick();

    // The printing choices a window's parameter record keeps: the destination's code (1 the
    // screen; any other the printer, for a window that writes no file) and the printer font's
    // face and size (an empty face or a size of 0 keeps the font's).
    void ChooseSavedPrinting(int destination, const QString& fontName, int fontSize);
    template <class Record>
    void SavePrinting(Record& record) const
    {
        record.setDestination(quint8(Destination->SavedCode()));
        record.setFontName(PrinterFont().family());
        record.setFontSize(qint16(PrinterFont().pointSize()));
    }
    const QFont& PrinterFont() const;

private:
    QHBoxLayout* buttonRow(const QList<QWidget*>& buttons, bool gap) const;

    PrintStatusWidgets display_;
    qel::report::ReportRun* current_ = nullptr;
    bool aborted_ = false;  // Abort was clicked during the last run
    bool holdBegin_;
};
