/*
 * Brings an existing set up to the catalogue inside one transaction. Each template table and each
 * dictionary table is created if it is missing; otherwise it is given its missing columns, the
 * widenings its stored version lacks and its indexes. The lock functions are then remade if the
 * stored version predates them, and the schema-info row is rewritten. Each per-table step reads
 * the stored version to choose what applies. A step only adds or widens what the stored table
 * lacks.
 */
#include "SchemaUpgrade.h"

#include "NewDataSet.h"
#include "SchemaCatalogue.h"
#include "TableLockSetup.h"

#include "platform/db/Connection.h"
#include "platform/db/Ddl.h"
#include "platform/db/Transaction.h"

#include <QSqlRecord>

#include <algorithm>

namespace qel::core {

using qel::db::Ddl;
using qel::db::Dialect;

namespace {

// Indexes whose key folds text: made again where an older set built them with another fold.
void refoldIndexes(qel::db::Connection& connection, const qel::db::TableDef& table)
{
    // Only indexes with at least one text field are dropped; upgradeTable then issues the
    // catalogue's index statements, which make them again with the current fold. IF EXISTS lets a
    // set that never had such an index pass.
    for (const qel::db::IndexDef& index : table.indexes) {
        const bool foldsText = std::any_of(index.fields.begin(), index.fields.end(), [&](const QString& name) {
            const qel::db::FieldDef* field = table.field(name);
            return field && qel::db::isTextType(field->type);
        });
        if (foldsText)
            connection.exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                                .arg(Dialect::quote(Ddl::indexName(table, index, connection.dialect()))));
    }
}

// Columns an older layout declared narrower than the catalogue does now (a text of 20 that became
// 30, a 16-bit count that became 32-bit), by the version that widened them. Giving a column the type it already has changes nothing, so the step can run
// again.
struct WidenedColumn {
    const char* table;
    const char* field;
    int version;
};
// An entry applies only to sets stored below its version: a set stored at layout 5 has its phones
// widened here but not the offices or "Total Givers".
constexpr WidenedColumn WidenedColumns[] = {
    {"OfficesHistory", "Office", schema::WideColumnsVersion},
    {"NomComOffices", "Office", schema::WideColumnsVersion},
    {"GivingBreakdown", "Total Givers", schema::WideColumnsVersion},
    {"FamilyRecords", "Home Phone", schema::WidePhonesVersion},
    {"FamilyRecords", "alt Home Phone", schema::WidePhonesVersion},
    {"Archive", "Home Phone", schema::WidePhonesVersion},
    {"AddressChanges", "Home Phone", schema::WidePhonesVersion},
    {"ChildRegistry", "School Phone", schema::WidePhonesVersion},
    {"Schools", "School Phone", schema::WidePhonesVersion},
    {"WorshipEventElements", "Home Phone", schema::WidePhonesVersion},
    {"WorshipGroups", "Group Leader Home Phone", schema::WidePhonesVersion},
    {"WorshipPraise", "Home Phone", schema::WidePhonesVersion},
    {"WorshipTemplateElements", "Home Phone", schema::WidePhonesVersion},
    {"PlacesReservations", "Attendant Phone", schema::WidePhonesVersion},
    {"PlacesReservations", "Contact Phone", schema::WidePhonesVersion},
};

void widenColumns(qel::db::Connection& connection, const qel::db::TableDef& table, int storedVersion)
{
    for (const WidenedColumn& column : WidenedColumns) {
        if (storedVersion >= column.version || table.name != QLatin1String(column.table))
            continue;
        // table.field is dereferenced without a check, so each entry must name a field the
        // catalogue declares in that table; an empty statement from Ddl is skipped.
        const QString widen = Ddl::widenColumn(table, *table.field(QString::fromLatin1(column.field)), connection.dialect());
        if (!widen.isEmpty())
            connection.exec(widen);
    }
}

void upgradeTable(qel::db::Connection& connection, const qel::db::TableDef& table, int storedVersion)
{
    // A table that an older set lacks is created from the catalogue, and none of the later steps
    // run for it.
    if (!connection.tableExists(table.name)) {
        connection.createTable(table);
        return;
    }
    // The catalogue fields are compared by name with the stored record; a column that is already
    // there is left as it is here, whatever its type.
    const QSqlRecord stored = connection.database().record(Dialect::quote(table.name));
    for (const qel::db::FieldDef& field : table.fields)
        if (!stored.contains(field.name))
            connection.exec(Ddl::addColumn(table, field, connection.dialect()));
    widenColumns(connection, table, storedVersion);
    // Sets stored before version 3 lose their text indexes here, so that the loop below builds
    // them again with the fold of version 3 on.
    if (storedVersion < schema::UnicodeFoldVersion)
        refoldIndexes(connection, table);
    // The catalogue's index statements are issued for every existing table, which makes both the
    // indexes dropped above and those an older set never had.
    for (const QString& statement : Ddl::createIndexes(table, connection.dialect(), true))
        connection.exec(statement);
}

} // namespace

bool UpgradeDataSet(qel::db::Connection& connection)
{
    // Nothing happens without a stored version, or when the set is at this program's version or
    // past it: a set stored at 12 returns false before any transaction is opened.
    const auto stored = ReadSchemaVersion(connection);
    if (!stored || stored->version >= schema::SchemaVersion)
        return false;
    qel::db::Transaction work(connection);
    // Only template tables are upgraded; the eDir work tables are skipped.
    for (const auto& table : schema::dataSetTables())
        if (schema::isTemplateTable(table))
            upgradeTable(connection, table, stored->version);
    for (const auto& table : schema::dictionaryTableDefs())
        upgradeTable(connection, table, stored->version);
    // A set stored below version 9 has its lock functions installed, or replaced with the bodies
    // this program writes.
    if (stored->version < schema::LockFunctionsVersion)
        SetUpTableLocks(connection); // made, or made again with the body of this version
    // The UPDATE has no WHERE, so it rewrites every row of the schema-info table. The oldest
    // program version never drops: a set that already demands 9 keeps 9 rather than falling back
    // to 3.
    connection.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?")
                        .arg(Dialect::quote(QString::fromLatin1(schema::SchemaInfoTable)),
                             Dialect::quote(QStringLiteral("Schema Version")),
                             Dialect::quote(QStringLiteral("Oldest Program Version"))),
                    {schema::SchemaVersion, std::max(stored->oldestProgramVersion, schema::OldestProgramVersion)});
    // The work is committed only after every step above has returned.
    work.commit();
    return true;
}

void RequireProgramVersion(qel::db::Connection& connection, int version)
{
    const QString oldest = Dialect::quote(QStringLiteral("Oldest Program Version"));
    // The WHERE only ever raises the value: asking for 9 on a set that already requires 10 changes
    // no row.
    connection.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 < ?")
                        .arg(Dialect::quote(QString::fromLatin1(schema::SchemaInfoTable)), oldest),
                    {version, version});
}

} // namespace qel::core
