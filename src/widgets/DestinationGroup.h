#pragma once

// The " Destination " group of the report windows: "Printer", "Screen" and "PDF file", and where a
// window offers them "Rich Text Format (RTF)" and "Disk". "Disk" starts disabled: only a window that
// writes files enables it. With no printer installed "Printer" is disabled with the reason, and
// choosing it (a window's default or its stored choice) chooses "Screen", whose preview prints to a
// PDF file; SavedChoice() still gives "Printer" then, so that the stored choice stays as it was.

#include "platform/report/ReportRun.h"
#include "widgets/ReportRequest.h"

#include <QGroupBox>

class QRadioButton;

namespace qel::widgets {

// The buttons after "Printer" and "Screen".
struct DestinationButtons {
    bool pdf = true;
    bool rtf = false;
    bool disk = false;
};

class DestinationGroup : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY(DestinationGroup)

public:
    enum class Choice { Printer, Screen, Pdf, Rtf, Disk };
    // "Screen" is chosen at start; the buttons stand side by side.
    explicit DestinationGroup(QWidget* parent, DestinationButtons buttons = {});

    Choice Chosen() const;
    void Choose(Choice choice);
    // What the window stores: the choice shown, or "Printer" where it was chosen without a
    // printer and the user has chosen nothing else since.
    Choice SavedChoice() const;
    // The choice as the windows' parameter records keep it: 0 "Printer", 1 "Screen", 2 "Disk". A
    // file is kept as the screen, whose preview also saves one: the records know three places.
    int SavedCode() const;
    // Chooses by a record's code; any other code leaves the choice as it is.
    void ChooseSaved(int code);
    // Where a report goes: the printer, the preview, a PDF or RTF file ("Disk" is the window's own).
    qel::report::Destination ReportDestination() const;
    // Runs `body` to the chosen place.
    qel::report::RunResult Run(const ReportRequest& request, const qel::report::ReportRun::Body& body) const;

    QRadioButton* rbPrinter = nullptr;
    QRadioButton* rbScreen = nullptr;
    QRadioButton* rbPdf = nullptr;   // only with DestinationButtons::pdf
    QRadioButton* rbRtf = nullptr;   // only with DestinationButtons::rtf
    QRadioButton* rbDisk = nullptr;  // only with DestinationButtons::disk

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* buttonOf(Choice choice) const;  // none where the window does not offer it

    bool printerWanted_ = false;  // "Printer" was chosen while no printer is installed
    bool falling_ = false;        // "Screen" is being chosen in its place
};

} // namespace qel::widgets
