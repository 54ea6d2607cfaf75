/*
 * Builds SELECT text from catalogue declarations: the FROM table and its joins are Sources, and
 * column names are resolved against them, plain or qualified. Chained calls add columns,
 * conditions, grouping and order. statement() then puts the text together with the bound values in
 * the same order as its ? marks. Joins must come before any column, join condition or sort that
 * names the joined table, because each name is resolved when it is added.
 */
#include "platform/db/Select.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/WithheldFields.h"

namespace qel::db {

namespace {

// Every table a statement touches must be declared; an unknown name throws instead of producing
// SQL about a table nobody declared.
const TableDef& catalogued(const Connection& connection, const QString& table)
{
    const TableDef* def = connection.catalogueTable(table);
    if (!def)
        throw UsageError(QStringLiteral("The table %1 is not in the catalogue.").arg(table));
    return *def;
}

} // namespace

Select::Select(const Connection& connection, const QString& table, const QString& alias) : connection_(&connection)
{
    const TableDef& def = catalogued(connection, table);
    sources_ << Source{def, alias.isEmpty() ? def.name : alias, Join::Inner, {}};
}

const Select::Source& Select::sourceOf(const QString& alias) const
{
    // The first source whose alias or catalogue name matches wins, ignoring case; without a match
    // the call throws.
    for (const Source& source : sources_)
        if (source.alias.compare(alias, Qt::CaseInsensitive) == 0
            || source.table.name.compare(alias, Qt::CaseInsensitive) == 0)
            return source;
    throw UsageError(QStringLiteral("The statement has no table \"%1\".").arg(alias));
}

std::optional<ColumnRef> Select::source(const QString& name) const
{
    const int dot = int(name.indexOf(QLatin1Char('.')));
    std::optional<ColumnRef> found;
    for (const Source& source : sources_) {
        QString fieldName = name;
        // Only a dot after at least one character qualifies the name, so ".X" is looked up whole
        // as a field name. A qualified name is checked only against the source its prefix names.
        if (dot > 0) {
            const QString prefix = name.left(dot);
            if (source.alias.compare(prefix, Qt::CaseInsensitive) != 0
                && source.table.name.compare(prefix, Qt::CaseInsensitive) != 0)
                continue;
            fieldName = name.mid(dot + 1);
        }
        const FieldDef* field = source.table.field(fieldName);
        if (!field)
            continue;
        // A plain "Family ID Num" found in both FamilyRecords and Individuals gives no column, and
        // callers report it as needing qualification.
        if (found) // the same field name in two tables: it must be qualified
            return std::nullopt;
        // The SQL goes through readableColumn, which is given the connection's access policy and
        // dialect, so every use of the column (output, filter, join, sort) gets the same text.
        found = ColumnRef{readableColumn(connection_->accessPolicy(), connection_->dialect(), source.table.name, *field,
                                         Dialect::quote(source.alias) + QLatin1Char('.') + Dialect::quote(field->name)),
                          *field};
    }
    return found;
}

QString Select::sql(const QString& name) const
{
    if (const auto ref = source(name))
        return ref->sql;
    throw UsageError(QStringLiteral("The statement has no single column \"%1\"; qualify it with its table.").arg(name));
}

Select& Select::join(const QString& table, const QString& alias, const QString& field, const QString& on, Join kind)
{
    const TableDef& def = catalogued(*connection_, table);
    const QString as = alias.isEmpty() ? def.name : alias;
    const FieldDef* joined = def.field(field);
    if (!joined)
        throw UsageError(QStringLiteral("The table %1 has no field \"%2\".").arg(def.name, field));
    // `on` is resolved before the new table is added, so it can only name a column of the FROM
    // table or of an earlier join.
    const QString left = sql(on);
    sources_ << Source{def, as, kind,
                       QStringLiteral("%1.%2 = %3").arg(Dialect::quote(as), Dialect::quote(joined->name), left)};
    return *this;
}

Select& Select::column(const QString& name, const QString& as)
{
    const auto ref = source(name);
    if (!ref)
        throw UsageError(QStringLiteral("The statement has no single column \"%1\"; qualify it with its table.").arg(name));
    FieldDef field = ref->field;
    if (!as.isEmpty())
        field.name = as;
    // Result names must be unique ignoring case, because rows are read by column name.
    for (const FieldDef& known : std::as_const(resultFields_))
        if (known.name.compare(field.name, Qt::CaseInsensitive) == 0)
            throw UsageError(QStringLiteral("The statement names two columns \"%1\"; give one another name.").arg(field.name));
    // The copied field keeps the catalogue type; only AutoInc changes, to a plain Int32.
    if (field.type == FieldType::AutoInc)
        field.type = FieldType::Int32; // a query never assigns keys
    // outputs_ and resultFields_ grow together, so index n of one matches index n of the other,
    // which resultSource relies on.
    outputs_ << Output{ref->sql + QStringLiteral(" AS ") + Dialect::quote(field.name), ref, {}};
    resultFields_ << field;
    return *this;
}

Select& Select::allColumns(const QString& alias)
{
    const Source& source = sourceOf(alias);
    // Each field is qualified with this source's alias, so a field name shared with another joined
    // table still resolves to this one.
    for (const FieldDef& field : source.table.fields)
        column(source.alias + QLatin1Char('.') + field.name);
    return *this;
}

Select& Select::expression(const QString& sql, const QString& as, FieldType type, const QVariantList& values)
{
    for (const FieldDef& known : std::as_const(resultFields_))
        if (known.name.compare(as, Qt::CaseInsensitive) == 0)
            throw UsageError(QStringLiteral("The statement names two columns \"%1\"; give one another name.").arg(as));
    // The parentheses keep the expression whole under AS; its values are bound before any WHERE
    // value, in column order.
    outputs_ << Output{QLatin1Char('(') + sql + QStringLiteral(") AS ") + Dialect::quote(as), std::nullopt, values};
    resultFields_ << FieldDef{as, type};
    return *this;
}

Select& Select::where(const Filter& filter)
{
    // Later filters are combined with the earlier ones by the Filter's `&&`.
    where_ = where_ && filter;
    return *this;
}

Select& Select::whereSql(const QString& sql, const QVariantList& values)
{
    conditions_ << sql;
    conditionValues_ << values;
    return *this;
}

Select& Select::groupBy(const QString& name)
{
    groupBy_ << sql(name);
    return *this;
}

Select& Select::orderBy(const QString& name, bool descending)
{
    orderBy_ << (descending ? sql(name) + QStringLiteral(" DESC") : sql(name));
    return *this;
}

Select& Select::distinct(bool on)
{
    distinct_ = on;
    return *this;
}

Select& Select::scanWholeTable(bool on)
{
    wholeTableScan_ = on;
    return *this;
}

std::optional<ColumnRef> Select::resultSource(int column) const
{
    // Out-of-range columns and expression columns both give no source.
    return column >= 0 && column < outputs_.size() ? outputs_[column].source : std::nullopt;
}

QStringList Select::tables() const
{
    QStringList names;
    for (const Source& source : sources_)
        names << source.table.name;
    return names;
}

QString Select::statement(const Dialect& dialect, QVariantList& values) const
{
    if (outputs_.isEmpty())
        throw UsageError(QStringLiteral("The statement on %1 has no columns.").arg(fromTable().name));
    QStringList columns;
    for (const Output& output : outputs_) {
        columns << output.sql;
        // Values collect in the order their ? marks appear in the text: column expressions, then
        // the filter, then whereSql conditions. A run that binds values must follow this order.
        values << output.values;
    }
    QString sql = QStringLiteral("SELECT %1%2 FROM %3 %4%5")
                      .arg(distinct_ ? QStringLiteral("DISTINCT ") : QString(), columns.join(QStringLiteral(", ")),
                           Dialect::quote(fromTable().name), Dialect::quote(fromAlias()),
                           wholeTableScan_ ? dialect.wholeTableScan : QString());
    for (qsizetype i = 1; i < sources_.size(); ++i) {
        const Source& joined = sources_[i];
        const QString keyword = joined.kind == Join::Left           ? QStringLiteral("LEFT JOIN")
                                : joined.kind == Join::InnerInOrder ? dialect.orderedJoin
                                                                    : QStringLiteral("INNER JOIN");
        sql += QStringLiteral(" %1 %2 %3 ON %4")
                   .arg(keyword, Dialect::quote(joined.table.name), Dialect::quote(joined.alias), joined.condition);
    }
    QStringList conditions;
    if (!where_.isEmpty()) {
        const ColumnResolver resolve = [this](const QString& name) { return source(name); };
        // The filter resolves names through source(), so it follows the same plain and qualified
        // rules as the columns.
        conditions << where_.toSql(resolve, QStringLiteral("The statement"), dialect, values);
    }
    conditions << conditions_;
    values << conditionValues_;
    // With several conditions each is wrapped in parentheses, so an OR inside one cannot spread
    // across the AND.
    if (conditions.size() == 1)
        sql += QStringLiteral(" WHERE ") + conditions.front();
    else if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(") AND (")) + QLatin1Char(')');
    if (!groupBy_.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupBy_.join(QStringLiteral(", "));
    if (!orderBy_.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy_.join(QStringLiteral(", "));
    return sql;
}

QSqlQuery Select::exec() const
{
    QVariantList values;
    // exec runs the statement once; run asks the connection for a cached, prepared statement to
    // run again.
    const QString sql = statement(connection_->dialect(), values);
    return connection_->exec(sql, values);
}

CachedQuery Select::run() const
{
    QVariantList values;
    const QString sql = statement(connection_->dialect(), values);
    return connection_->run(sql, values);
}

} // namespace qel::db
