#pragma once

#include "platform/ui/NamedWidget.h"

#include <QSpinBox>

namespace qel::ui {

// A named number box from `low` to `high`, showing `value`.
inline QSpinBox* namedSpinBox(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace qel::ui
