#include "platform/ui/RefusalBox.h"

#include <QKeyEvent>
#include <QPushButton>

namespace qel::ui {

RefusalBox::RefusalBox(const QString& caption, const QString& text, QWidget* owner)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::NoButton, owner)
{
    setObjectName(QStringLiteral("RefusalBox"));
    // The text can be selected and copied with the mouse. The box itself holds the keyboard focus,
    // so that every key comes to it: a focused OK would take a space.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::StrongFocus);
    QPushButton* ok = addButton(QMessageBox::Ok);
    ok->setFocusPolicy(Qt::NoFocus);
    // Enter presses OK once the keys have rested (setDefaultButton would also focus it).
    ok->setDefault(true);
    setEscapeButton(ok);
}

void RefusalBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    setFocus(Qt::OtherFocusReason);
    sinceLastKey_.start();
}

void RefusalBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool closingKey = (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                         && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool rested = sinceLastKey_.isValid() && sinceLastKey_.elapsed() >= TypingPauseMs;
    if ((closingKey && rested) || event->matches(QKeySequence::Copy)) {
        QMessageBox::keyPressEvent(event);
        return;
    }
    // A key of the typing that was going on: dropped, and the rest starts again.
    sinceLastKey_.start();
    event->accept();
}

} // namespace qel::ui
