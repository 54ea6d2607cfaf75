/*
 * Attaches function-driven event filters to widgets. Each watcher is a child object of its widget,
 * so it dies with it, and it filters only that widget's events. onDoubleClick installs one handler
 * on the widget and on its direct child line edit, since double clicks in an editable drop-down or
 * spin box land on that line.
 */
#include "platform/ui/EventWatcher.h"

#include <QEvent>
#include <QLineEdit>

namespace qel::ui {

namespace {

class EventWatcher final : public QObject {
public:
    EventWatcher(QWidget* widget, std::function<bool(QEvent*)> handle) : QObject(widget), handle_(std::move(handle))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of other objects that might pass through this filter are left alone.
        if (watched == parent() && handle_(event))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QEvent*)> handle_;
};

} // namespace

void watchEvents(QWidget* widget, std::function<bool(QEvent*)> handle)
{
    new EventWatcher(widget, std::move(handle));
}

void onDoubleClick(QWidget* widget, std::function<void()> action)
{
    const auto handler = [action = std::move(action)](QEvent* event) {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        action();
        return true;
    };
    watchEvents(widget, handler);
    if (auto* line = widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        watchEvents(line, handler);
}

} // namespace qel::ui
