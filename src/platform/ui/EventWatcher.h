#pragma once

// Lets a function see a widget's events before the widget does. The watcher is owned by the widget.

#include <QWidget>

#include <functional>

namespace qel::ui {

// `handle` gets each event of `widget`; true when it dealt with the event, which the widget then
// does not see.
void watchEvents(QWidget* widget, std::function<bool(QEvent*)> handle);

// A double click into `widget`, or into the typing line of a drop-down or spin box, runs `action`.
void onDoubleClick(QWidget* widget, std::function<void()> action);

} // namespace qel::ui
