#pragma once

// Controls the statement windows share: a drop-down of fixed items and the margin fields (inches
// with two decimals, typed or shown).

#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QString>

#include <array>

class QLineEdit;
class QWidget;

template <size_t N>
QComboBox* ComboOf(QWidget* parent, const char* name, const std::array<const char*, N>& items)
{
    auto* combo = qel::ui::named(new QComboBox(parent), name);
    for (const char* item : items)
        combo->addItem(QString::fromLatin1(item));
    return combo;
}

QLineEdit* MakeMarginEdit(QWidget* parent, const char* name);
QString InchesText(double inches);
// The typed inches into `value`; a field left empty or unreadable keeps the value. Either way the
// field shows the value again.
void TakeMargin(QLineEdit& edit, double& value);
