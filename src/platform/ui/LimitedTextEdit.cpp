/*
 * Caps what the user can add at maxLength_: keyPressEvent drops a key that would add a character
 * once room() is below 1, and insertFromMimeData cuts pasted or dropped text to room(). Both count
 * a selection as free room, since what comes in replaces it.
 */
#include "platform/ui/LimitedTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace qel::ui {

LimitedTextEdit::LimitedTextEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent)
    , maxLength_(maxLength)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

int LimitedTextEdit::room() const
{
    const QTextCursor cursor = textCursor();
    // characterCount() includes the closing paragraph separator, hence the 1. With limit 10, 8
    // characters and 2 selected: 10 - 8 + 2 = 4.
    return maxLength_ - (document()->characterCount() - 1) + (cursor.selectionEnd() - cursor.selectionStart());
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool adds = newLine || (!text.isEmpty() && text.at(0).isPrint()) || event->key() == Qt::Key_Tab;
    // Ctrl combinations pass, and Backspace or Delete add nothing, so an over-long text can still
    // be shortened.
    if (adds && !(event->modifiers() & Qt::ControlModifier) && room() < 1) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    // A negative room (a longer text set by the program) becomes 0, so nothing is inserted.
    const QString text = source->text().left(std::max(0, room()));
    if (!text.isEmpty())
        insertPlainText(text);
}

} // namespace qel::ui
