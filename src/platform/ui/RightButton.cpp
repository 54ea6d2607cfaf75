/*
 * Calls an action when the right mouse button goes down on a widget by handing a filter to
 * watchEvents; onRightButtonDown wraps its action so that the point is dropped.
 */
#include "platform/ui/RightButton.h"

#include "platform/ui/EventWatcher.h"

#include <QEvent>
#include <QMouseEvent>

namespace qel::ui {

void onRightButtonDownAt(QWidget* widget, std::function<void(const QPoint& at)> action)
{
    watchEvents(widget, [action = std::move(action)](QEvent* event) {
        // Only right-button presses count.
        if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            return false;
        action(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    });
}

void onRightButtonDown(QWidget* widget, std::function<void()> action)
{
    onRightButtonDownAt(widget, [action = std::move(action)](const QPoint&) { action(); });
}

} // namespace qel::ui
