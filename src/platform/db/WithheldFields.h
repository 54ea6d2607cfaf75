#pragma once

// A field the rights hook withholds from a group (see AccessPolicy::withholdsField) is read as an
// empty value of its type by every statement the layer writes: its tables, selections, filters and
// sort orders never name the column. A server keeps the column from the group's role altogether
// and would refuse a statement that names it; the local engine reads it as empty anyway. So a
// window or printout shows the field empty for that group on either kind of set.

#include "platform/db/Schema.h"

#include <QString>

namespace qel::db {

class AccessPolicy;
class Dialect;

// What a statement reads for `field` of `table`, whose column is written `column` (quoted, maybe
// qualified): `column` itself, or an empty value of the field's type when `policy` withholds it.
QString readableColumn(const AccessPolicy* policy, const Dialect& dialect, const QString& table, const FieldDef& field,
                       const QString& column);

} // namespace qel::db
