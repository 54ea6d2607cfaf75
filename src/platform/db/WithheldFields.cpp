#include "platform/db/WithheldFields.h"

#include "platform/db/AccessPolicy.h"
#include "platform/db/Dialect.h"

namespace qel::db {

QString readableColumn(const AccessPolicy* policy, const Dialect& dialect, const QString& table, const FieldDef& field,
                       const QString& column)
{
    if (!policy || !policy->withholdsField(table, field.name))
        return column;
    // Typed, so that the server knows what a value compared with it is.
    return QStringLiteral("CAST(NULL AS %1)").arg(dialect.columnType(field));
}

} // namespace qel::db
