#include "platform/ui/EnterKey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace qel::ui {

namespace {

class EnterFilter final : public QObject {
public:
    EnterFilter(QLineEdit* box, std::function<void()> action) : QObject(box), action_(std::move(action))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void runOnEnter(QLineEdit* box, std::function<void()> action)
{
    new EnterFilter(box, std::move(action));
}

} // namespace qel::ui
