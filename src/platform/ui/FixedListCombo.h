#pragma once

// A drop-down of a fixed list whose items are stored by index (settings records, choices).

#include "platform/ui/NamedWidget.h"

#include <QComboBox>

#include <array>
#include <cstddef>

namespace qel::ui {

// The items in order; `current` is selected when it is one of them, else the first item.
template <std::size_t N>
QComboBox* fixedListCombo(QWidget* parent, const char* name, const std::array<const char*, N>& items, int current = -1)
{
    auto* combo = named(new QComboBox(parent), name);
    for (const char* item : items)
        combo->addItem(QString::fromLatin1(item));
    if (current >= 0)
        combo->setCurrentIndex(current < combo->count() ? current : 0);
    return combo;
}

} // namespace qel::ui
