/*
 * Reads rows by key through a query and copies them into RecordValues, a by-name map of one row's
 * values. rowsWithKey does the reading for every loader. LoadRecord keeps its first row, the
 * person-list helpers keep all rows or one column of them, and HouseholdMembers keeps a
 * household's people.
 */
#include "members/profile/RecordValues.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Error.h"
#include "platform/db/Permissions.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

namespace qel::members {

using namespace qel::core;

namespace {

// The rows of `name` whose key (the first field of `index`) is `key`, in the index's order, as the
// group may read them (a field it may not read is empty). Read as a query: a reading takes no
// table lock, so a printout leaves nothing in the data folder.
QList<RecordValues> rowsWithKey(qel::db::Connection& connection, const QString& name, const QString& index, qint32 key)
{
    // The catalogue lookup is used without a check, so name must be a table the schema catalogue
    // knows. A refusal throws RightsError before anything is read, and that error reaches the
    // caller.
    const qel::db::TableDef& table = *schema::findTable(name);
    if (const auto refusal = qel::db::RefusalToOpen(connection, name))
        throw qel::db::RightsError(*refusal);
    const qel::db::IndexDef* order = table.index(index);
    connection.declareTable(table); // as a Table would
    qel::db::Select select(connection, name);
    // Only the index's first field is filtered; the index name given to the query sets the row
    // order, for example rank order for household members.
    select.allColumns(name).where(qel::db::Filter::where(order->fields.first(), qel::db::Op::Equal, key));
    qel::db::Query rows(connection);
    rows.setSelect(select);
    rows.setIndexName(index);
    rows.open();
    QList<RecordValues> found;
    for (rows.first(); !rows.eof(); rows.next()) {
        RecordValues row = RecordValues::FromCurrentRow(rows);
        for (const qel::db::FieldDef& field : table.fields)
            if (!qel::db::MayRead(connection, name, field.name))
                row.set(field.name, QVariant());
        found << row;
    }
    return found;
}

} // namespace

RecordValues RecordValues::FromCurrentRow(const qel::db::Dataset& dataset)
{
    RecordValues record;
    // With no current row, as in an empty dataset, the result is an empty record.
    const auto row = dataset.position();
    if (!row)
        return record;
    for (int field = 0; field < dataset.fields().size(); ++field)
        record.values_.insert(dataset.fields().at(field).name, dataset.valueAt(*row, field));
    return record;
}

QDate RecordValues::date(const QString& field) const
{
    const QVariant value = values_.value(field);
    // Stored dates are used as they are; text is parsed as ISO, for example "2001-05-14". Anything
    // else, including empty, gives an invalid QDate, which callers test with isValid.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString(), Qt::ISODate);
}

std::optional<RecordValues> LoadRecord(qel::db::Connection& connection, const QString& table, const QString& index,
                                       qint32 key)
{
    const QList<RecordValues> rows = rowsWithKey(connection, table, index, key);
    if (rows.isEmpty())
        return std::nullopt;
    // When several rows share the key, the first in index order is the one returned.
    return rows.first();
}

QList<RecordValues> PersonListRows(qel::db::Connection& connection, const QString& table, qint32 indivId)
{
    return rowsWithKey(connection, table, QStringLiteral("Indiv ID Num Order"), indivId);
}

QStringList PersonListValues(qel::db::Connection& connection, const QString& table, const QString& field,
                             qint32 indivId)
{
    QStringList values;
    for (const RecordValues& row : PersonListRows(connection, table, indivId))
        values << row.text(field);
    return values;
}

QList<RecordValues> HouseholdMembers(qel::db::Connection& connection, qint32 familyId)
{
    return rowsWithKey(connection, QStringLiteral("Individuals"), QStringLiteral("Family ID Rank Order"), familyId);
}

} // namespace qel::members
