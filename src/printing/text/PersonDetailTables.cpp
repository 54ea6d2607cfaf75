/*
 * For each call, rereads one person row and one family row by key into two long-lived queries,
 * then lets FillPersonDetailRecord build the record from them.
 */
#include "printing/text/PersonDetailTables.h"

#include "core/schema/CommonNames.h"

using namespace qel::core;

namespace qel::printing {

namespace {

// `rows` holds the row of `table` whose `keyField` is `key`, if there is one.
void readRowOf(qel::db::Query& rows, const QString& table, const QString& keyField, qint32 key)
{
    // Closing first lets the same Query take a new select on every call; a key with no row leaves
    // it empty.
    rows.close();
    qel::db::Select select(rows.connection(), table);
    rows.setSelect(select.allColumns(table).where(qel::db::Filter::where(keyField, qel::db::Op::Equal, key)));
    rows.open();
}

} // namespace

PersonDetailTables::PersonDetailTables(qel::db::Connection& connection)
    : people_(connection), families_(connection)
{
}

bool PersonDetailTables::fill(PersonDetailRecord& record, qint32 personId, qint32 familyId)
{
    readRowOf(people_, schema::PersonTable, schema::IndivIdField, personId);
    readRowOf(families_, schema::FamilyTable, schema::FamilyIdField, familyId);
    // The result is whatever FillPersonDetailRecord reports.
    return FillPersonDetailRecord(record, personId, familyId, people_, families_);
}

} // namespace qel::printing
