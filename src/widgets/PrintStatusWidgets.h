#pragma once

#include "platform/report/ReportRun.h"
#include "widgets/PrintStatusDisplay.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qel::widgets {

// A report window's status panel, count panel, progress bar and Abort button
// as a run drives them; each is repainted at once, since the run holds the event loop.
class PrintStatusWidgets : public PrintStatusDisplay {
public:
    PrintStatusWidgets(QLabel* status, QLabel* count, QProgressBar* progress, QPushButton* abort);

    void setStatusText(const QString& text) override;
    void setCountText(const QString& text) override;
    void setProgressMaximum(int maximum) override;
    void setProgress(int position) override;
    void setAbortEnabled(bool on) override;
    // What "&Abort Printing" leaves: " Printing Aborted!", " Idle", the bar at 1, the button off.
    void showAborted();
    // What a run leaves: see ShowRunEnd.
    void showRunEnd(const qel::report::RunResult& result);

private:
    QLabel* status_;
    QLabel* count_;
    QProgressBar* progress_;
    QPushButton* abort_;
};

} // namespace qel::widgets
