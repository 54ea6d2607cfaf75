/*
 * Installs at most one application-wide filter that watches mouse presses delivered to a popup
 * whose parent is a QComboBox. When the press lies outside both the list and its box but inside
 * the box's window, the nearest ancestor of the widget under the point that takes click focus gets
 * the focus on the next event-loop turn. The guard lives in a function-local QPointer, which the
 * ProcessState reset clears by deleting it.
 */
#include "platform/ui/ListClick.h"

#include "platform/text/ProcessState.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qel::ui {

namespace {

class ListClickGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        // A press beside a list goes to the list's own window, which then closes.
        auto* list = qobject_cast<QWidget*>(watched);
        if (!list || list->windowType() != Qt::Popup)
            return false;
        auto* box = qobject_cast<QComboBox*>(list->parentWidget());
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // A press on the list or on its own box is left to Qt as usual.
        if (!box || list->rect().contains(list->mapFromGlobal(at)) || box->rect().contains(box->mapFromGlobal(at)))
            return false;
        QWidget* clicked = QApplication::widgetAt(at);
        // A press on another window, or on no widget, is not this guard's concern.
        if (!clicked || clicked->window() != box->window())
            return false;
        // Climbs from, say, a label inside a frame to the first widget that takes click focus,
        // stopping at the window.
        while (clicked && !clicked->isWindow() && !(clicked->focusPolicy() & Qt::ClickFocus))
            clicked = clicked->parentWidget();
        if (!clicked || clicked->isWindow() || !clicked->isEnabled())
            return false;
        // Once the list has closed and given the focus back to its box.
        QTimer::singleShot(0, clicked, [target = QPointer<QWidget>(clicked)] {
            if (target && target->isVisible() && target->isEnabled())
                target->setFocus(Qt::MouseFocusReason);
        });
        // Always passes the press on, so the list still closes.
        return false;
    }
};

QPointer<ListClickGuard>& listClickGuard()
{
    static QPointer<ListClickGuard> guard;
    return guard;
}

// Deleted, the guard leaves the application's filters.
const qel::text::ProcessState listClickState("ui::LandClicksBesideLists", [] { delete listClickGuard().data(); });

} // namespace

void LandClicksBesideLists()
{
    QPointer<ListClickGuard>& guard = listClickGuard();
    // A live guard means the filter is already installed; without an application there is nothing
    // to filter.
    if (guard || !qApp)
        return;
    guard = new ListClickGuard(qApp);
    qApp->installEventFilter(guard);
}

} // namespace qel::ui
