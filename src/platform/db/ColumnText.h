#pragma once

// A column's text as a printout shows it: a stored text may keep blanks after it (and one typed
// by hand white space before it); a printed field is cut to the width it has on paper. The row is
// any reader with value(column): a Dataset, Query or RowSet by field name, a QSqlQuery by name or
// by the place resultColumn() found.

#include "platform/text/Blanks.h"

#include <QString>

namespace qel::db {

enum class Trim {
    TrailingBlanks, // the blanks after the text
    BothEnds,       // white space before and after the text
};

// A width of -1 keeps the whole text.
template <class Row, class Column>
QString columnText(const Row& row, const Column& column, Trim trim = Trim::TrailingBlanks, qsizetype width = -1)
{
    const QString text = row.value(column).toString();
    return (trim == Trim::BothEnds ? text.trimmed() : qel::text::withoutTrailingBlanks(text)).left(width);
}

} // namespace qel::db
