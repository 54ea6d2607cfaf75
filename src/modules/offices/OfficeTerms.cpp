/*
 * Provides the office-term database work that needs no window. The filters here select which
 * Offices rows CopyOfficesToHistory copies into OfficesHistory as one row set. FillEmptyTermDate
 * puts an initial date into a current row's empty term date, working on the stored record when the
 * row is not being edited. The last three functions build the queries of office holders and
 * committee members that the windows and printed lists use.
 */
#include "modules/offices/OfficeTerms.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"

namespace qel::modules {

using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;

namespace {

// Looks a table up in the schema catalogue by name and dereferences the result, so the name must
// be one the catalogue holds.
const qel::db::TableDef& catalogued(const char* name)
{
    return *qel::core::schema::findTable(QString::fromLatin1(name));
}

} // namespace

Filter OfficeRowFilter(qint32 officesId)
{
    return Filter::where(OfficesId, Op::Equal, officesId);
}

Filter PersonOfficesFilter(qint32 indivId)
{
    return Filter::where(IndivIdField, Op::Equal, indivId);
}

int CopyOfficesToHistory(qel::db::Connection& connection, const Filter& which)
{
    // The columns copied into each history row. The office key is not among them, although it sets
    // the order of the copy.
    static const QStringList copied{IndivIdField, QStringLiteral("Office"), QStringLiteral("Position"),
                                    QStringLiteral("Term Start"), QStringLiteral("Term End")};
    return qel::db::RowSet(connection, catalogued("Offices"), which)
        .orderedBy({OfficesId})
        .copyTo(catalogued("OfficesHistory"), copied);
}

bool FillEmptyTermDate(qel::db::Table& offices, const QString& field, const QDate& initial)
{
    // Returns false without writing when there is no date to give, no current row, or the field
    // already holds a valid date.
    if (!initial.isValid() || !offices.hasRecord() || offices.value(field).toDate().isValid())
        return false;
    // A row that is already being edited only takes the value; it is stored when the caller posts
    // the edit.
    if (offices.isEditing()) {
        offices.setValue(field, initial);
        return true;
    }
    // Filled on what is stored: a date another desk gave it since the row was shown stays, and shows.
    offices.editStored();
    // If setting or posting fails, the edit is cancelled so the table does not stay in edit mode,
    // and the exception goes on to the caller.
    try {
        // Checked again after editStored(), because the stored record may already hold a date that
        // the shown row did not.
        if (!offices.value(field).toDate().isValid())
            offices.setValue(field, initial);
        offices.checkBrowseMode();
    } catch (...) {
        offices.cancel();
        throw;
    }
    // Returns true even when the stored date was kept, because the shown row now shows that date.
    return true;
}

void SetOfficeHoldersQuery(qel::db::Connection& connection, qel::db::Query& holders, const QString& office)
{
    qel::db::Select select(connection, QStringLiteral("Offices"), QStringLiteral("o"));
    select.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField, QStringLiteral("o.Indiv ID Num"))
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.Indiv ID Num"))
        .column(QStringLiteral("o.Offices ID Num"))
        .where(Filter::where(QStringLiteral("o.Office"), Op::Equal, office));
    // The query is closed before its select is replaced; the holders come back sorted by last
    // name, then Goes By.
    holders.close();
    holders.setSelect(select);
    holders.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("Goes By")});
}

qel::db::Select OfficeHoldersSelect(const qel::db::Connection& connection, const QString& office)
{
    qel::db::Select select(connection, QStringLiteral("Offices"), QStringLiteral("o"));
    select.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField, QStringLiteral("o.Indiv ID Num"))
        .join(QStringLiteral("FamilyRecords"), QStringLiteral("f"), QStringLiteral("Family ID Num"), QStringLiteral("i.Family ID Num"));
    // A plain equality with the office bound as a parameter.
    select.whereSql(select.sql(QStringLiteral("o.Office")) + QStringLiteral(" = ?"), {office});
    return select;
}

qel::db::Select CommitteeMembersSelect(const qel::db::Connection& connection, qel::db::Select::Join people)
{
    qel::db::Select select(connection, QStringLiteral("NomComMembers"), QStringLiteral("m"));
    // The people join uses the caller's join kind, while households are always left-joined, so a
    // person without a household row still appears.
    select.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField, QStringLiteral("m.Indiv ID Num"), people)
        .join(QStringLiteral("FamilyRecords"), QStringLiteral("f"), QStringLiteral("Family ID Num"),
              QStringLiteral("i.Family ID Num"), qel::db::Select::Join::Left)
        .column(QStringLiteral("m.Goes By"))
        .column(QStringLiteral("m.Last Name"))
        .column(QStringLiteral("f.Home Phone"))
        .column(QStringLiteral("i.Work Phone"));
    return select;
}

} // namespace qel::modules
