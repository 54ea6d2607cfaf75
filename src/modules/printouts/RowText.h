#pragma once

// The text the program modules read from a row by its column name (a query's current row or a
// statement's), without the blanks a stored text may keep around it.

#include <QString>

namespace qel::modules {

template <class Row>
QString textOf(const Row& row, const QString& field)
{
    return row.value(field).toString().trimmed();
}

} // namespace qel::modules
