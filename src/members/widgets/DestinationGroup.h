#pragma once

// The " Destination " group of the report windows: "Printer" and "Screen", and where a window
// offers them "PDF file" and "Disk". "Disk" starts disabled: only a window that writes files
// enables it.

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
    // Where a report goes: the printer, the preview or a PDF file ("Disk" is the window's own).
    qel::report::Destination ReportDestination() const;

    QRadioButton* rbPrinter = nullptr;
    QRadioButton* rbScreen = nullptr;
    QRadioButton* rbPdf = nullptr;   // only with DestinationButtons::pdf
    QRadioButton* rbDisk = nullptr;  // only with DestinationButtons::disk
};
