#include "platform/ui/PickListComboBox.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace qel::ui {

bool PickListComboBox::typesCharacter(const QKeyEvent& key)
{
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

PickListComboBox::PickListComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the box completes by itself, from the start of its items
    view()->installEventFilter(this);
    lineEdit()->installEventFilter(this);
}

void PickListComboBox::type(QKeyEvent* key)
{
    // The box takes the key first (and tells its text to whoever listens), then completes it, so
    // that the completed text is the last one told.
    QLineEdit* edit = lineEdit();
    static_cast<QObject*>(edit)->event(key);
    const QString typed = edit->text();
    if (typed.isEmpty() || edit->hasSelectedText() || edit->cursorPosition() != typed.size())
        return; // only while typing at the end
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (!item.startsWith(typed, Qt::CaseInsensitive))
            continue;
        if (item != typed) {
            edit->setText(item); // the list's spelling
            edit->setSelection(int(item.size()), -int(item.size() - typed.size()));
        }
        view()->setCurrentIndex(model()->index(i, modelColumn(), rootModelIndex()));
        return;
    }
}

void PickListComboBox::keyPressEvent(QKeyEvent* event)
{
    if (typesCharacter(*event)) {
        type(event);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void PickListComboBox::showPopup()
{
    // Wide enough for the longest item, whatever the width of the box.
    QAbstractItemView* list = view();
    const int needed = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth()
                     + list->verticalScrollBar()->sizeHint().width() + 8;
    list->setMinimumWidth(std::max(needed, width()));
    // The keys typed into the list go on where they were in the box: a text selected on entering
    // is still replaced by the first of them.
    QLineEdit* edit = lineEdit();
    const int start = edit->selectionStart();
    const int length = int(edit->selectedText().size());
    const int caret = edit->cursorPosition();
    QComboBox::showPopup();
    if (length > 0)
        edit->setSelection(start == caret ? start + length : start, start == caret ? -length : length);
    else
        edit->setCursorPosition(caret);
}

void PickListComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Only the user's entering selects: a focus the program gives back (after a message, or from a
    // window that moved it to show something) leaves the text and caret as the keys left them,
    // so that the next key goes on typing rather than replacing what was typed.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
        && reason != Qt::ShortcutFocusReason)
        return;
    lineEdit()->selectAll();
    // A click places the caret after this; the selection follows it.
    QTimer::singleShot(0, lineEdit(), [edit = lineEdit()] {
        if (edit->hasFocus())
            edit->selectAll();
    });
}

void PickListComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        lineEdit()->home(false);
}

bool PickListComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == lineEdit() && typesCharacter(*key)) {
        type(key);
        return true;
    }
    if (watched == view()) {
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const QString text = currentText();
            hidePopup();
            setEditText(text);
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        // With the list down, typing still goes into the box, and the list goes up: the user knows
        // the value, and a list left down covers what the next click is meant for (a button under it).
        if (typesCharacter(*key)) {
            hidePopup();
            type(key);
            return true;
        }
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            static_cast<QObject*>(lineEdit())->event(key);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace qel::ui
