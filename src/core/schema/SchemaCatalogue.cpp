/*
 * Gathers the area lists into two lists built once on first use, one for the data set and one for
 * the dictionary, and indexes both by lower-case name in a hash whose values point into those
 * lists. Lookups chop a trailing ".adt" before lowering the name, so findTable and
 * calculatedFields accept file names as well as table names.
 */
#include "SchemaCatalogue.h"

#include "SchemaAreas.h"
#include "SchemaBuilders.h"

#include <QHash>

namespace qel::core::schema {

const QList<TableDef>& dataSetTables()
{
    // The list is built once, on the first call, and is never changed afterwards, so the element
    // pointers that tablesByName keeps into it stay valid.
    static const QList<TableDef> tables = [] {
        QList<TableDef> all;
        all << householdTables() << sharedTables() << contributionTables() << programTables() << eDirTables();
        return all;
    }();
    return tables;
}

const QList<TableDef>& dictionaryTableDefs()
{
    static const QList<TableDef> tables = dictionaryTables();
    return tables;
}

namespace {

// Only one trailing extension is chopped, without regard to case: "HotList.ADT" becomes "hotlist".
QString lookupKey(QString name)
{
    if (name.endsWith(QLatin1String(".adt"), Qt::CaseInsensitive))
        name.chop(4);
    return name.toLower();
}

const QHash<QString, const TableDef*>& tablesByName()
{
    static const QHash<QString, const TableDef*> byName = [] {
        QHash<QString, const TableDef*> map;
        for (const auto& t : dataSetTables())
            map.insert(t.name.toLower(), &t);
        // The dictionary tables are inserted second, so a dictionary table whose lower-case name
        // matched a data-set table would replace that table's entry.
        for (const auto& t : dictionaryTableDefs())
            map.insert(t.name.toLower(), &t);
        return map;
    }();
    return byName;
}

} // namespace

const TableDef* findTable(const QString& name)
{
    return tablesByName().value(lookupKey(name), nullptr);
}

bool isEDirTable(const QString& tableName)
{
    return tableName.startsWith(QLatin1String("eDir"), Qt::CaseInsensitive);
}

bool isTemplateTable(const TableDef& table)
{
    return !isEDirTable(table.name);
}

QList<FieldDef> calculatedFields(const QString& tableName)
{
    const QString key = lookupKey(tableName);
    if (key == QLatin1String("hotlist"))
        return {text("AllPhones", 120), text("Cats", 44)};
    if (key == QLatin1String("eventcast"))
        return {text("ContactInfo", 70)};
    return {};
}

} // namespace qel::core::schema
