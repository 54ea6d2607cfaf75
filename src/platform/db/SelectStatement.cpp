/*
 * Turns a Select into SQL text once, on first use, and keeps the text, the count of bound values
 * and the connection for each later run. The builder runs only then, so a connection or catalogue
 * it needs must exist by the first run.
 */
#include "platform/db/SelectStatement.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Select.h"

namespace qel::db {

void SelectStatement::make() const
{
    // A non-null connection_ marks that the statement is made.
    if (connection_)
        return;
    const Select select = build_();
    QVariantList values;
    sql_ = select.statement(select.connection().dialect(), values);
    // The number of values the build bound is the number each run must supply.
    valueCount_ = values.size();
    table_ = select.fromTable().name;
    connection_ = &select.connection();
}

const QString& SelectStatement::sql() const
{
    make();
    return sql_;
}

CachedQuery SelectStatement::run(const QVariantList& values) const
{
    make();
    if (values.size() != valueCount_)
        throw UsageError(QStringLiteral("The statement on %1 takes %2 values, not %3.")
                             .arg(table_)
                             .arg(valueCount_)
                             .arg(values.size()));
    return connection_->run(sql_, values);
}

} // namespace qel::db
