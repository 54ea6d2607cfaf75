#pragma once

// The named check boxes, radio buttons and one-line boxes the windows build.

#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace qel::ui {

inline QCheckBox* namedCheck(QWidget* parent, const QString& name, const QString& caption, bool ticked = false)
{
    auto* box = named(new QCheckBox(caption, parent), name);
    box->setChecked(ticked);
    return box;
}

inline QRadioButton* namedRadio(QWidget* parent, const QString& name, const QString& caption)
{
    return named(new QRadioButton(caption, parent), name);
}

// A named one-line box; `maxLength` 0 keeps the box's own limit.
inline QLineEdit* namedEdit(QWidget* parent, const QString& name, int maxLength = 0)
{
    auto* edit = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

} // namespace qel::ui
