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
}

void PrintStatusWidgets::setStatusText(const QString& text)
{
    if (status_) {
        status_->setText(text);
        status_->repaint();
    }
}

void PrintStatusWidgets::setCountText(const QString& text)
{
    if (count_) {
        count_->setText(text);
        count_->repaint();
    }
}

void PrintStatusWidgets::setProgressMaximum(int maximum)
{
    if (progress_)
        progress_->setRange(0, std::max(maximum, 0));
}

void PrintStatusWidgets::setProgress(int position)
{
    if (progress_) {
        progress_->setValue(std::min(position, progress_->maximum()));
        progress_->repaint();
    }
}

void PrintStatusWidgets::setAbortEnabled(bool on)
{
    if (abort_)
        abort_->setEnabled(on);
}

void PrintStatusWidgets::showAborted()
{
    setStatusText(QStringLiteral(" Printing Aborted!"));
    setCountText(QStringLiteral(" Idle"));
    setProgress(1);
    setAbortEnabled(false);
}

void PrintStatusWidgets::showRunEnd(const qel::report::RunResult& result)
{
    ShowRunEnd(status_, count_, progress_, result);
}

} // namespace qel::widgets
