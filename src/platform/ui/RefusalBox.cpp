#include "platform/ui/RefusalBox.h"

#include <QKeyEvent>
#include <QPushButton>

namespace qel::ui {

RefusalBox::RefusalBox(const QString& caption, const QString& text, QWidget* owner, Offers offers)
    : QMessageBox(offers == Offers::Ok ? QMessageBox::Critical : QMessageBox::Question, caption, text,
                  QMessageBox::NoButton, owner)
{
    setObjectName(QStringLiteral("RefusalBox"));
    // The text can be selected and copied with the mouse. The box itself holds the keyboard focus,
    // so that every key comes to it: a focused button would take a space.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::StrongFocus);
    const auto add = [this](QMessageBox::StandardButton which) {
        QPushButton* button = addButton(which);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    if (offers == Offers::YesNo)
        add(QMessageBox::Yes);
    QPushButton* leave = add(offers == Offers::Ok ? QMessageBox::Ok : QMessageBox::No);
    // Enter presses it once the keys have rested (setDefaultButton would also focus it).
    leave->setDefault(true);
    setEscapeButton(leave);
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
