#pragma once

// The printing column of a report window: the printer box, the " Destination " group, the status
// row and the Abort and Begin buttons. Abort stops the run the column is driving; the window adds
// only its own options and the body of its report.

#include "widgets/DestinationGroup.h"
#include "widgets/PrintStatusRow.h"
#include "widgets/PrintStatusWidgets.h"

#include <QFont>
#include <QObject>

#include <functional>
#include <optional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace qel::widgets {

class PrinterFontBox;

// The component names and captions the windows give the column's parts.
struct PrintColumnParts {
    const char* progressName = "ProgressBar";
    QString abortCaption = QStringLiteral("&Abort Printing");
    const char* abortName = "AbortPrintingButton";
    const char* beginName = "BeginPrintingButton";
    QString beginCaption = QStringLiteral("Begin &Printing");
    DestinationButtons buttons{};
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

    // The status row and Abort as a run drives them (its status, count and progress).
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

    // Runs `body` to the chosen destination, keeps its result in LastRun and leaves the status row
    // as ShowRunEnd says. Abort serves from the start of the body (after any file choice) to the
    // end of the run; the preview's own Abort, and closing the preview while the body draws, do
    // what Abort does. Begin is off while the run lasts: the run lets window events through for
    // Abort, and no second run may start inside it.
    qel::report::RunResult Run(ReportRequest request, const qel::report::ReportRun::Body& body);
    // The same hold of Begin for a run the window drives itself (the print-names driver, which
    // enables Abort and ends the status row itself): Abort calls `abort` while `run` lasts.
    void RunDriven(const std::function<void()>& abort, const std::function<void()>& run);
    // False once Abort was clicked during the run.
    bool KeepGoing() const;
    // After Run: `text` in the status panel where the pages reached the printer or the screen (a
    // file's run names its file instead, an aborted run keeps saying so); false where the run
    // delivered nothing.
    bool ShowDelivered(const QString& text);
    // The run of Run while its body lasts; none otherwise.
    qel::report::ReportRun* CurrentRun() const { return current_; }

    // The result of the last Run.
    std::optional<qel::report::RunResult> LastRun;
    // Where set, Run shows the pages through it in place of the preview window (tests set it to
    // read the pages).
    qel::report::ReportRun::PreviewHandler PreviewHandler;
    // How Run's preview window shows (maximised, left open beside the window).
    qel::report::PreviewLook Preview;

    // The printing choices a window's parameter record keeps: the destination's code (as
    // DestinationGroup::ChooseSaved takes it) and the printer font's face and size (an empty face
    // or a size of 0 keeps the font's). SavePrinting writes them.
    void ChooseSavedPrinting(int destination, const QString& fontName, int fontSize);
    template <class Record>
    void SavePrinting(Record& record) const
    {
        record.setDestination(quint8(Destination->SavedCode()));
        record.setFontName(PrinterFont().family());
        record.setFontSize(qint16(PrinterFont().pointSize()));
    }

private:
    // What Abort does: stops the run and shows " Printing Aborted!"; Begin takes the focus.
    void AbortClick();
    const QFont& PrinterFont() const;  // the printer box's font, for SavePrinting
    QHBoxLayout* buttonRow(const QList<QWidget*>& buttons, bool gap) const;
    // Runs `run` with Begin off, then gives it back as it was (and the focus after an abort).
    void holdingBegin(const std::function<void()>& run);

    PrintStatusWidgets display_;
    qel::report::ReportRun* current_ = nullptr;  // the run of Run, while its body lasts
    std::function<void()> abortDriven_;          // what Abort calls during RunDriven
    bool aborted_ = false;                       // Abort was clicked during the last run
};

} // namespace qel::widgets
