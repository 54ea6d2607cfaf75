/*
 * Reads, appends and counts single household rows through tables the windows open for themselves.
 * OpenOwnTable gives the table that ReadRowByKey and AppendRow work on, while the two counts query
 * the connection directly.
 */
#include "members/household/HouseholdRows.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Dialect.h"
#include "platform/db/RowSet.h"

namespace qel::members {

using namespace qel::core;

std::unique_ptr<qel::db::Table> OpenOwnTable(qel::db::Connection& connection, const QString& tableName,
                                             const QString& indexName)
{
    const qel::db::TableDef* def = schema::findTable(tableName);
    if (!def)
        throw qel::db::UsageError(QStringLiteral("No table %1 in the catalogue.").arg(tableName));
    auto table = std::make_unique<qel::db::Table>(connection, *def);
    // The index is set before open, so findKey searches on its first key field.
    table->setIndexName(indexName);
    table->open();
    return table;
}

std::optional<QVariantMap> ReadRowByKey(qel::db::Table& table, qint64 key)
{
    if (!table.findKey({key}))
        return std::nullopt;
    QVariantMap row;
    // Calculated and unreadable fields are left out, so the map holds only stored values the user
    // may read.
    for (int i = 0; i < table.fields().size(); ++i)
        if (!table.isCalculated(i) && table.canRead(i))
            row.insert(table.fields().at(i).name, table.value(i));
    return row;
}

qint64 AppendRow(qel::db::Table& table, const FieldValues& values)
{
    table.append();
    try {
        for (const auto& [field, value] : values)
            table.setValue(field, value);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
    // The key is read after post, from the first auto-increment field; a table without one gives
    // 0.
    for (int i = 0; i < table.fields().size(); ++i)
        if (table.fields().at(i).type == qel::db::FieldType::AutoInc)
            return table.value(i).toLongLong();
    return 0;
}

int HouseholdMemberCount(qel::db::Connection& connection, qint32 familyId)
{
    return int(qel::db::RowSet(connection, *schema::findTable(QStringLiteral("Individuals")),
                               qel::db::Filter::where(QStringLiteral("Family ID Num"), qel::db::Op::Equal, familyId))
                   .count());
}

int NextHouseholdRank(qel::db::Connection& connection, qint32 familyId)
{
    // COALESCE turns a household without members into 0, which gives rank 1; stored ranks 1, 2 and
    // 5 give 6.
    return connection
               .scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2 WHERE %3 = ?")
                           .arg(qel::db::Dialect::quote(QStringLiteral("Family Rank Order")),
                                qel::db::Dialect::quote(QStringLiteral("Individuals")),
                                qel::db::Dialect::quote(QStringLiteral("Family ID Num"))),
                       {familyId})
               .toInt()
           + 1;
}

void RefreshSharedTables(std::initializer_list<qel::db::Table*> tables)
{
    // Null, closed and editing tables are skipped, so unposted edits survive the refresh.
    for (qel::db::Table* table : tables)
        if (table && table->isOpen() && !table->isEditing())
            table->refresh();
}

} // namespace qel::members
