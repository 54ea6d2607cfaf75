/*
 * Writes, deletes and lists Attendance rows through the db layer. Appends go through a Table that
 * may carry a master link. Deletes search with that link taken off. Listings run a joined Select
 * through a Query.
 */
#include "attendance/entry/AttendanceRows.h"

#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"

using qel::core::schema::AttIdField;
using qel::db::Filter;
using qel::db::Op;

namespace qel::attendance {

namespace {

using qel::core::schema::IndivIdField;

} // namespace

qint32 AppendAttendance(qel::db::Table& attendance, const QDate& date, const QString& event,
                        std::optional<qint32> indivId)
{
    attendance.append();
    try {
        // With no `indivId`, the person field is left to the table's master link.
        if (indivId)
            attendance.setValue(IndivIdField, *indivId);
        attendance.setValue(QStringLiteral("Event Date"), date);
        attendance.setValue(QStringLiteral("Event"), event);
        attendance.post();
    } catch (...) {
        attendance.cancel();
        throw;
    }
    // Read after the post, from the row just posted, which stays the current row.
    return attendance.value(AttIdField).toInt();
}

bool DeleteAttendanceRow(qel::db::Table& attendance, qint32 indivId, qint32 attId)
{
    const auto link = attendance.masterLink();
    // The link is removed so that locate searches the whole table, not only the rows of the
    // master's current person.
    attendance.removeMasterLink();
    struct Relink {
        qel::db::Table& table;
        const std::optional<qel::db::MasterLinkInfo>& link;
        // Runs on every exit from the function, whether it returns true, returns false or throws.
        // It relies on `link`, declared earlier, outliving it. A table that had no master link
        // gets none back.
        ~Relink()
        {
            if (link && link->master)
                table.setMasterLink(*link->master, link->masterField, link->detailField);
        }
    } relink{attendance, link};
    // Both keys at once: a row of the same number that belongs to someone else is not this mark.
    if (!attendance.locate({AttIdField, IndivIdField}, {attId, indivId}))
        return false;
    attendance.deleteRecord();
    return true;
}

QList<MarkedRow> MarkedAt(qel::db::Connection& connection, const QDate& date, const QString& event)
{
    qel::db::Select s(connection, QStringLiteral("Attendance"));
    // Joins Individuals for the name parts. The values are later read by unqualified column names,
    // which are distinct across the two tables' selected columns.
    s.join(QStringLiteral("Individuals"), QStringLiteral("Individuals"), IndivIdField,
           QStringLiteral("Attendance.Indiv ID Num"))
        .column(QStringLiteral("Individuals.Goes By"))
        .column(QStringLiteral("Individuals.Last Name"))
        .column(QStringLiteral("Attendance.Indiv ID Num"))
        .column(QStringLiteral("Attendance.Att ID Num"))
        .where(Filter::where(QStringLiteral("Attendance.Event Date"), Op::Equal, date)
               && qel::core::TextKeyIs(QStringLiteral("Attendance.Event"), event));
    qel::db::Query rows(connection);
    rows.setSelect(s);
    // Sorting on the attendance number gives the order the rows were added.
    rows.setSortOrder({AttIdField});
    rows.open();
    QList<MarkedRow> marked;
    for (rows.first(); !rows.eof(); rows.next())
        marked << MarkedRow{NameLine(rows.value(QStringLiteral("Goes By")).toString(),
                                     rows.value(QStringLiteral("Last Name")).toString()),
                            rows.value(IndivIdField).toInt(), rows.value(AttIdField).toInt()};
    return marked;
}

} // namespace qel::attendance
