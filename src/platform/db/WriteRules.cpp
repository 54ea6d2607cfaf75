/*
 * Keeps checks by lower-cased table name, so add, covers and check match a table in any case, and
 * check runs a table's checks in the order they were added.
 */
#include "platform/db/WriteRules.h"

namespace qel::db {

QVariant WrittenRow::value(const QString& field) const
{
    // Fields and values pair by position; a name not found before the shorter list ends gives an
    // empty QVariant.
    for (int i = 0; i < table.fields.size() && i < values.size(); ++i)
        if (table.fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return values[i];
    return {};
}

void WriteRules::add(const QString& table, Check check)
{
    checks_[table.toLower()].append(std::move(check));
}

bool WriteRules::covers(const QString& table) const
{
    return checks_.contains(table.toLower());
}

void WriteRules::check(Connection& connection, const WrittenRow& row) const
{
    for (const Check& check : checks_.value(row.table.name.toLower()))
        check(connection, row);
}

std::optional<QString> WriteRules::goneWords(const TableDef& table, const QVector<QVariant>& shown) const
{
    return goneWords_ ? goneWords_(table, shown) : std::nullopt;
}

} // namespace qel::db
