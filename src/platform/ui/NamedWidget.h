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

// A named push button that Enter does not press unless it has the focus.
inline QPushButton* namedButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace qel::ui
