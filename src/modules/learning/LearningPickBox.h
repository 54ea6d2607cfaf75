#pragma once

// The pick boxes of the learning window: an experience, a topic or a response, typed or chosen.

#include "platform/ui/NamedWidget.h"

#include <QComboBox>

namespace qel::modules {

inline QComboBox* LearningPickBox(QWidget* parent, const char* name, bool editable)
{
    auto* box = qel::ui::named(new QComboBox(parent), name);
    box->setEditable(editable);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(22);
    return box;
}

} // namespace qel::modules
