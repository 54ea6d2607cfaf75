#pragma once

#include "platform/report/ReportRun.h"
#include "widgets/PrintStatusDisplay.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qel::widgets {

// A report window's status panel, count panel, progress bar and Abort button as a run drives them.
// The run holds the event loop, so what changes is painted at once, but the count and the bar at a
// human pace only, a few times a second: painting them for each of thousands of names (each paint
// a round trip to the display) would cost more than the run itself. What was held back shows at
// the next change of the status text or of Abort, or when the event loop next turns.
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

    // The least time between two paints of the count and the bar.
    static constexpr int PaintIntervalMs = 250;

private:
    // Shows the count and the position held back now, or arms the catch-up for when the pace allows.
    void showAtPace();
    void showHeldBack();

    QLabel* status_;
    QLabel* count_;
    QProgressBar* progress_;
    QPushButton* abort_;
    std::optional<QString> heldCount_;
    std::optional<int> heldProgress_;
    QElapsedTimer shown_;
    QTimer catchUp_;
};

} // namespace qel::widgets
