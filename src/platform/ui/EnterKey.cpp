/*
 * Puts a filter on the box that runs the action on a Return or Enter key press and swallows that
 * press, letting every other event through.
 */
#include "platform/ui/EnterKey.h"

#include "platform/ui/EventWatcher.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace qel::ui {

void runOnEnter(QWidget* box, std::function<void()> action)
{
    watchEvents(box, [action = std::move(action)](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        action();
        return true;
    });
}

} // namespace qel::ui
