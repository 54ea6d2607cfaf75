#include "platform/ui/RightButton.h"

#include "platform/ui/EventWatcher.h"

#include <QEvent>
#include <QMouseEvent>

namespace qel::ui {

void onRightButtonDown(QWidget* widget, std::function<void()> action)
{
    watchEvents(widget, [action = std::move(action)](QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            return false;
        action();
        return true;
    });
}

} // namespace qel::ui
