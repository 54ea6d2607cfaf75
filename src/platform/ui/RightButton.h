#pragma once

// Runs an action when the right mouse button goes down on a widget (captions and tab bars that
// open a window on a right-click, as the records window's do). The watcher is owned by the widget.

#include <QWidget>

#include <functional>

namespace qel::ui {

void onRightButtonDown(QWidget* widget, std::function<void()> action);
// The same, with the point pressed in the widget's own coordinates (the tab of a tab bar under it).
void onRightButtonDownAt(QWidget* widget, std::function<void(const QPoint& at)> action);

} // namespace qel::ui
