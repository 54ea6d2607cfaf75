#include "platform/ui/DropDownLists.h"

#include "platform/text/ProcessState.h"
#include "platform/ui/PickListComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace qel::ui {

namespace {

// The box whose list `watched` is (the list's view, down); nothing for any other object.
QComboBox* boxOfList(QObject* watched)
{
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    QWidget* list = view ? view->window() : nullptr;
    if (!list || list->windowType() != Qt::Popup || !list->isVisible())
        return nullptr;
    auto* box = qobject_cast<QComboBox*>(list->parentWidget());
    return box && box->view() == view ? box : nullptr;
}

class DropDownListsGuard : public QObject {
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
        if (key->keyCombination() == QKeyCombination(Qt::Key_Escape))
            return escape(watched, *key);
        return event->type() == QEvent::KeyPress && keepWithBox(watched, *key);
    }

private:
    bool escape(QObject* watched, const QKeyEvent& key)
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window()->windowType() == Qt::Popup) {
            listClosedBy_ = key.timestamp(); // the list's own Escape
            // The key goes on, if at all, before the next turn of the event loop.
            QTimer::singleShot(0, this, [this] { listClosedBy_.reset(); });
            return false;
        }
        // The same key again, on its way to the window under the list.
        return key.type() == QEvent::KeyPress && listClosedBy_ && *listClosedBy_ == key.timestamp();
    }

    static bool keepWithBox(QObject* watched, const QKeyEvent& key)
    {
        QComboBox* box = boxOfList(watched);
        if (!box || qobject_cast<PickListComboBox*>(box))
            return false;
        const bool tab = (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
                      && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (tab) {
            if (box->isEditable()) {
                const QString text = box->currentText();
                box->hidePopup();
                box->setEditText(text);
            } else {
                // As Enter in the list: the choice is the user's, told as one.
                QKeyEvent take(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(box->view(), &take);
                box->hidePopup();
            }
            // The Tab itself moves on from the box, as from the closed box.
            QKeyEvent move(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
            QCoreApplication::sendEvent(box, &move);
            return true;
        }
        // Into an editable box's text; in a list-only box it chooses as in the closed box, the list
        // following, so that the choice stands however the list closes.
        const bool editing = box->isEditable() && (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete);
        if (!PickListComboBox::typesCharacter(key) && !editing)
            return false;
        QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
        QCoreApplication::sendEvent(box->isEditable() ? static_cast<QWidget*>(box->lineEdit()) : box, &typed);
        return true;
    }

    std::optional<quint64> listClosedBy_;
};

QPointer<DropDownListsGuard>& dropDownListsGuard()
{
    static QPointer<DropDownListsGuard> guard;
    return guard;
}

// Deleted, the guard leaves the application's filters.
const qel::text::ProcessState dropDownListsState("ui::GuardDropDownLists", [] { delete dropDownListsGuard().data(); });

} // namespace

void GuardDropDownLists()
{
    QPointer<DropDownListsGuard>& guard = dropDownListsGuard();
    if (guard || !qApp)
        return;
    guard = new DropDownListsGuard(qApp);
    qApp->installEventFilter(guard);
}

} // namespace qel::ui
