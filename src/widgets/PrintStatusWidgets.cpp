/*
 * Drives a report window's status widgets during a run, painting each change itself. A new status
 * text or Abort state paints at once, after first painting whatever count or position is held. A
 * count or position is stored in heldCount_ or heldProgress_, and showHeldBack paints it at most
 * once per PaintIntervalMs, measured by shown_. The single-shot catchUp_ paints what is left once
 * the event loop runs again.
 */
#include "widgets/PrintStatusWidgets.h"

#include "widgets/PrintStatusRow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace qel::widgets {

PrintStatusWidgets::PrintStatusWidgets(QLabel* status, QLabel* count, QProgressBar* progress, QPushButton* abort)
    : status_(status), count_(count), progress_(progress), abort_(abort)
{
    // Single shot: one catch-up per held batch, and showHeldBack stops it, so it never fires after
    // those values were already painted.
    catchUp_.setSingleShot(true);
    QObject::connect(&catchUp_, &QTimer::timeout, [this] { showHeldBack(); });
}

void PrintStatusWidgets::setStatusText(const QString& text)
{
    showHeldBack();
    if (status_ && status_->text() != text) {
        status_->setText(text);
        status_->repaint();
    }
}

void PrintStatusWidgets::setCountText(const QString& text)
{
    // The text is the label's at once (a later paint is asked for); the paint waits for the pace.
    if (count_ && count_->text() != text) {
        count_->setText(text);
        // Held only on a real change, so setting the same text asks for no paint.
        heldCount_ = text;
    }
    showAtPace();
}

void PrintStatusWidgets::setProgressMaximum(int maximum)
{
    if (progress_)
        progress_->setRange(0, std::max(maximum, 0));
}

void PrintStatusWidgets::setProgress(int position)
{
    heldProgress_ = position;
    showAtPace();
}

void PrintStatusWidgets::setAbortEnabled(bool on)
{
    showHeldBack();
    if (abort_)
        abort_->setEnabled(on);
}

void PrintStatusWidgets::showAborted()
{
    setStatusText(QStringLiteral(" Printing Aborted!"));
    setCountText(QStringLiteral(" Idle"));
    setProgress(1);
    // The status change paints and restarts the pace, so the count and the bar are held; this
    // call's flush paints them before returning.
    setAbortEnabled(false);
}

void PrintStatusWidgets::showRunEnd(const qel::report::RunResult& result)
{
    showHeldBack();
    ShowRunEnd(status_, count_, progress_, result);
}

void PrintStatusWidgets::showAtPace()
{
    // Example: last paint 100 ms ago, the timer is armed for 150 ms; a call at 200 ms leaves it
    // armed, and the latest held values show at 250. Before the first paint shown_ is invalid, so
    // the first change paints at once.
    if (!shown_.isValid() || shown_.elapsed() >= PaintIntervalMs)
        showHeldBack();
    else if (!catchUp_.isActive())
        catchUp_.start(int(PaintIntervalMs - shown_.elapsed()));
}

void PrintStatusWidgets::showHeldBack()
{
    catchUp_.stop();
    // With nothing held, shown_ is not restarted, so the pace counts only real paints.
    if (!heldCount_ && !heldProgress_)
        return;
    if (count_ && heldCount_)
        count_->repaint();
    if (progress_ && heldProgress_) {
        // The position is capped at the bar's maximum, e.g. 120 on a bar of 100 shows 100.
        progress_->setValue(std::min(*heldProgress_, progress_->maximum()));
        progress_->repaint();
    }
    heldCount_.reset();
    heldProgress_.reset();
    shown_.start();
}

} // namespace qel::widgets
