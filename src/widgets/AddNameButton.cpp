/*
 * Builds a tool button whose menu drops down at once on click, with two actions that call add with
 * true for a new family and false for an existing one.
 */
#include "widgets/AddNameButton.h"

#include <QMenu>
#include <QToolButton>

namespace qel::widgets {

QToolButton* MakeAddNameButton(QWidget* parent, const char* name, std::function<void(bool newFamily)> add)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("Add  "));
    button->setToolTip(QStringLiteral("Add a new name or family to your QEL file"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // Each action holds its own copy of add, and the button is the lambda's context object, so the
    // lambda is dropped with the button.
    menu->addAction(QStringLiteral("Add a name to a new family"), button, [add] { add(true); });
    menu->addAction(QStringLiteral("Add a name to an existing family"), button, [add] { add(false); });
    button->setMenu(menu);
    return button;
}

} // namespace qel::widgets
