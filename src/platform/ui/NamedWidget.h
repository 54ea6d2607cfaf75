#pragma once

// Controls carry their component names as object names, so that tests and the help hook find them.

#include <QPushButton>
#include <QString>

namespace qel::ui {

template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// What Enter does while a push button has the focus: nothing of its own (the window's default
// button, if any, is pressed), or, in a dialog, press the button, as Qt's dialog buttons do.
enum class FocusedEnter { PassesOn, Presses };

// A named push button; by default Enter does not press it even when it has the focus.
inline QPushButton* namedButton(QWidget* parent, const QString& name, const QString& text,
                                FocusedEnter enter = FocusedEnter::PassesOn)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (enter == FocusedEnter::PassesOn)
        button->setAutoDefault(false);
    return button;
}

} // namespace qel::ui
