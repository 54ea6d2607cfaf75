#include "platform/ui/RightButton.h"

#include <QEvent>
#include <QMouseEvent>

namespace qel::ui {

namespace {

class RightButtonWatcher : public QObject {
public:
    RightButtonWatcher(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton
            && watched == parent()) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void onRightButtonDown(QWidget* widget, std::function<void()> action)
{
    new RightButtonWatcher(widget, std::move(action));
}

} // namespace qel::ui
