#pragma once

// What a window shows while a long change runs on the GUI thread: a working label and a progress
// bar, painted at once, since the window cannot paint again until the change is over.

#include <QString>

class QLabel;
class QProgressBar;

namespace qel::ui {

// How many rows a long run handles between two reports of its progress: often enough for the bar to
// move, seldom enough not to slow the run.
inline constexpr int ProgressStep = 20;

// Shows `text` in `label` (showing the label when it was hidden) and paints it.
void showWorking(QLabel& label, const QString& text);

// Shows the bar at `done` of `total` and paints it; a `total` of 0 shows it busy.
void showProgress(QProgressBar& bar, qint64 done, qint64 total);
// Shows the bar full: the work is over.
void showFinished(QProgressBar& bar);

} // namespace qel::ui
