#pragma once

// The status row of the report windows: the status panel ("  Printing Status"), the count panel
// ("  Idle") and the progress bar, side by side.

#include "platform/report/ReportRun.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QWidget;

namespace qel::widgets {

struct PrintStatusRow {
    QLabel* status = nullptr;
    QLabel* count = nullptr;
    QProgressBar* progress = nullptr;
    QHBoxLayout* layout = nullptr;
};

// The panels after a run: one that delivered nothing (cancelled, empty, failed) reads "  Idle"
// again, or " Printing Aborted!" where it was aborted, never "Finished."; one that wrote a file
// says which file.
void ShowRunEnd(QLabel* status, QLabel* count, QProgressBar* progress, const qel::report::RunResult& result);

// `progressName` is the progress bar's component name.
PrintStatusRow MakePrintStatusRow(QWidget* parent, const char* progressName);

} // namespace qel::widgets
