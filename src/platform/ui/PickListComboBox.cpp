#include "platform/ui/PickListComboBox.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace qel::ui {

PickListComboBox::PickListComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the box completes by itself, from the start of its items
    connect(lineEdit(), &QLineEdit::textEdited, this, &PickListComboBox::complete);
    view()->installEventFilter(this);
}

void PickListComboBox::complete(const QString& typed)
{
    QLineEdit* edit = lineEdit();
    // Only while typing at the end: a deletion or a change inside the text is left alone.
    if (typed.isEmpty() || edit->cursorPosition() != typed.size())
        return;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (item.size() > typed.size() && item.startsWith(typed, Qt::CaseInsensitive)) {
            edit->setText(item);
            edit->setSelection(int(item.size()), -int(item.size() - typed.size()));
            view()->setCurrentIndex(model()->index(i, modelColumn(), rootModelIndex()));
            return;
        }
        if (item.compare(typed, Qt::CaseInsensitive) == 0) {
            if (item != typed) {
                edit->setText(item); // the list's spelling
                edit->end(false);
            }
            view()->setCurrentIndex(model()->index(i, modelColumn(), rootModelIndex()));
            return;
        }
    }
}

void PickListComboBox::showPopup()
{
    // Wide enough for the longest item, whatever the width of the box.
    QAbstractItemView* list = view();
    const int needed = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth()
                     + list->verticalScrollBar()->sizeHint().width() + 8;
    list->setMinimumWidth(std::max(needed, width()));
    QComboBox::showPopup();
}

void PickListComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // A click places the caret after this; the selection follows it.
    QTimer::singleShot(0, lineEdit(), [edit = lineEdit()] {
        if (edit->hasFocus() || edit->parentWidget()->hasFocus())
            edit->selectAll();
    });
    lineEdit()->selectAll();
}

bool PickListComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const QString text = currentText();
            hidePopup();
            setEditText(text);
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        // Typing goes into the box, which completes it and follows in the list.
        const QString typed = key->text();
        if (!typed.isEmpty() && typed.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            lineEdit()->event(&copy);
            return true;
        }
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            lineEdit()->event(&copy);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace qel::ui
