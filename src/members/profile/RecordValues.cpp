#include "members/profile/RecordValues.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Table.h"

namespace qel::members {

using namespace qel::core;
using qel::db::Table;

namespace {

using schema::IndivIdField;

std::unique_ptr<Table> openTable(qel::db::Connection& connection, const QString& name, const QString& index)
{
    auto table = std::make_unique<Table>(connection, *schema::findTable(name));
    table->setIndexName(index);
    table->open();
    return table;
}

QList<RecordValues> rowsInRange(Table& table, qint32 key)
{
    table.setRange({key}, {key});
    QList<RecordValues> rows;
    for (table.first(); !table.eof(); table.next())
        rows << RecordValues::FromCurrentRow(table);
    return rows;
}

} // namespace

RecordValues RecordValues::FromCurrentRow(const qel::db::Dataset& dataset)
{
    RecordValues record;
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
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString(), Qt::ISODate);
}

std::optional<RecordValues> LoadRecord(qel::db::Connection& connection, const QString& table, const QString& index,
                                       qint32 key)
{
    const auto cursor = openTable(connection, table, index);
    if (!cursor->findKey({key}))
        return std::nullopt;
    return RecordValues::FromCurrentRow(*cursor);
}

QList<RecordValues> PersonListRows(qel::db::Connection& connection, const QString& table, qint32 indivId)
{
    const auto cursor = openTable(connection, table, QStringLiteral("Indiv ID Num Order"));
    return rowsInRange(*cursor, indivId);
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
    const auto cursor = openTable(connection, QStringLiteral("Individuals"), QStringLiteral("Family ID Rank Order"));
    return rowsInRange(*cursor, familyId);
}

} // namespace qel::members
