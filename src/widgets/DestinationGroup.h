#pragma once

// The " Destination " group of the report windows: "Printer" and "Screen", and where a window
// offers them "PDF file" and "Disk". "Disk" starts disabled: only a window that writes files
// enables it. With no printer installed "Printer" is disabled with the reason, and choosing it
// (a window's default or its stored choice) chooses "Screen", whose preview prints to a PDF file;
// SavedChoice() still gives "Printer" then, so that the stored choice stays as it was.

#include "platform/report/ReportRun.h"

#include <QGroupBox>

class QRadioButton;

// The buttons after "Printer" and "Screen".
struct DestinationButtons {
    bool pdf = false;
    bool disk = true;
};

class DestinationGroup : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY(DestinationGroup)

public:
    enum class Choice { Printer, Screen, Pdf, Disk };
    // "Screen" is chosen at start; the buttons stand side by side.
    explicit DestinationGroup(QWidget* parent, DestinationButtons buttons = {});

    Choice Chosen() const;
    void Choose(Choice choice);
    // What the window stores: the choice shown, or "Printer" where it was chosen without a
    // printer and the user has chosen nothing else since.
    Choice SavedChoice() const;
    // Where a report goes: the printer, the preview or a PDF file ("Disk" is the window's own).
    qel::report::Destination ReportDestination() const;

    QRadioButton* rbPrinter = nullptr;
    QRadioButton* rbScreen = nullptr;
    QRadioButton* rbPdf = nullptr;   // only with DestinationButtons::pdf
    QRadioButton* rbDisk = nullptr;  // only with DestinationButtons::disk

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool printerWanted_ = false;  // "Printer" was chosen while no printer is installed
    bool falling_ = false;        // "Screen" is being chosen in its place
};
