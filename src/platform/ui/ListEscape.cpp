#include "platform/ui/ListEscape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace qel::ui {

namespace {

class ListEscapeGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A list sees the key first as a shortcut override (some close on that already), then as
        // a key press.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->keyCombination() != QKeyCombination(Qt::Key_Escape))
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window()->windowType() == Qt::Popup) {
            listClosedBy_ = key->timestamp(); // the list's own Escape
            // The key goes on, if at all, before the next turn of the event loop.
            QTimer::singleShot(0, this, [this] { listClosedBy_.reset(); });
            return false;
        }
        // The same key again, on its way to the window under the list.
        return event->type() == QEvent::KeyPress && listClosedBy_ && *listClosedBy_ == key->timestamp();
    }

private:
    std::optional<quint64> listClosedBy_;
};

} // namespace

void GuardListEscape()
{
    static QPointer<ListEscapeGuard> guard;
    if (guard || !qApp)
        return;
    guard = new ListEscapeGuard(qApp);
    qApp->installEventFilter(guard);
}

} // namespace qel::ui
