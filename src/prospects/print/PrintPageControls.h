#pragma once

// The named radio buttons and check boxes of the "Print Interests" page and its definition pages.

#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QRadioButton>

namespace qel::prospects {

inline QRadioButton* PageRadio(QWidget* parent, const char* name, const QString& caption)
{
    return qel::ui::named(new QRadioButton(caption, parent), name);
}

inline QCheckBox* PageCheck(QWidget* parent, const char* name, const QString& caption, bool ticked = false)
{
    QCheckBox* box = qel::ui::named(new QCheckBox(caption, parent), name);
    box->setChecked(ticked);
    return box;
}

} // namespace qel::prospects
