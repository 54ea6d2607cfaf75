#pragma once

// The status row of the report windows: the status panel ("  Printing Status"), the count panel
// ("  Idle") and the progress bar, side by side.

#include "platform/report/ReportRun.h"

#include <QList>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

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

// The printing column of a report page: `boxes` (where the output goes, the printer) at the top,
// then the status row and the Abort and Begin buttons side by side at the foot.
QVBoxLayout* MakePrintColumn(const QList<QWidget*>& boxes, const PrintStatusRow& status, QPushButton* abort,
                             QPushButton* begin);
