#pragma once

// The status row of the report windows: the status panel ("  Printing Status"), the count panel
// ("  Idle") and the progress bar, side by side.

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QWidget;

struct PrintStatusRow {
    QLabel* status = nullptr;
    QLabel* count = nullptr;
    QProgressBar* progress = nullptr;
    QHBoxLayout* layout = nullptr;
};

// `progressName` is the progress bar's component name.
PrintStatusRow MakePrintStatusRow(QWidget* parent, const char* progressName);
