/*
 * Makes a named margin spin box from 0 to 9.99, with two decimals and a step of 0.05.
 */
#include "members/widgets/MarginBox.h"

#include "platform/ui/NamedWidget.h"

#include <QDoubleSpinBox>

QDoubleSpinBox* MakeMarginBox(QWidget* parent, const char* name)
{
    auto* box = qel::ui::named(new QDoubleSpinBox(parent), name);
    box->setRange(0.0, 9.99);
    box->setDecimals(2);
    box->setSingleStep(0.05);
    return box;
}
