/*
 * Looks a column name up once in a result's record and throws UsageError where the result lacks
 * it.
 */
#include "platform/db/ResultColumn.h"

#include "platform/db/Error.h"

#include <QSqlRecord>

namespace qel::db {

int resultColumn(const QSqlQuery& rows, const QString& name)
{
    const int column = rows.record().indexOf(name);
    if (column < 0)
        throw UsageError(QStringLiteral("The statement reads no column \"%1\".").arg(name));
    return column;
}

} // namespace qel::db
