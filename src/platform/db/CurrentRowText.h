#pragma once

#include "platform/db/Dataset.h"

#include <QString>

namespace qel::db {

// A field of the dataset's current row as text, without blanks at either end; empty when it has no
// current row (closed, empty, or filtered down to nothing).
inline QString currentRowText(const Dataset& dataset, const QString& field)
{
    return dataset.hasRecord() ? dataset.value(field).toString().trimmed() : QString();
}

} // namespace qel::db
