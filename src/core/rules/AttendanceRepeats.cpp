/*
 * Refuses a second attendance mark for the same person, date and event. RepeatedAttendanceRefusal
 * locks the person's Individuals row, counts the Attendance rows of that person, date and event,
 * and only when more than one is stored builds the refusal text. markedPersonName supplies the
 * name for that text, read from the same Individuals row.
 */
#include "core/rules/AttendanceRepeats.h"

#include "core/rules/RuleMessages.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"

namespace qel::core {

using qel::db::Filter;
using qel::db::Op;
using schema::IndivIdField;

namespace {

// How the refusal names the person: "Goes By" (else "First Name") and "Last Name".
QString markedPersonName(qel::db::Connection& connection, qint32 indivId)
{
    // Reads only the three name columns of the Individuals row with this id.
    qel::db::Select s(connection, QStringLiteral("Individuals"));
    s.column(QStringLiteral("Goes By"))
        .column(QStringLiteral("First Name"))
        .column(QStringLiteral("Last Name"))
        .where(Filter::where(IndivIdField, Op::Equal, indivId));
    qel::db::Query row(connection);
    row.setSelect(s);
    row.open();
    // No such person: the text falls back to the id, so id 42 gives "Person 42".
    if (row.isEmpty())
        return QStringLiteral("Person %1").arg(indivId);
    const QString goesBy = row.value(QStringLiteral("Goes By")).toString().trimmed();
    const QString first = goesBy.isEmpty() ? row.value(QStringLiteral("First Name")).toString().trimmed() : goesBy;
    // The outer trim drops the joining blank when a name part is empty: no first name and last
    // name "Smith" gives "Smith", not " Smith".
    return (first + QLatin1Char(' ') + row.value(QStringLiteral("Last Name")).toString().trimmed()).trimmed();
}

} // namespace

std::optional<QString> RepeatedAttendanceRefusal(qel::db::Connection& connection, qint32 indivId, const QDate& date,
                                                 const QString& event)
{
    // An invalid date takes no lock, runs no query and refuses nothing.
    if (!date.isValid())
        return std::nullopt;
    // The lock comes before the count. Counting first would let two desks each count before the
    // other's row is stored, so neither would be refused.
    qel::db::RowSet(connection, *schema::findTable(QStringLiteral("Individuals")),
                    Filter::where(IndivIdField, Op::Equal, indivId))
        .lock();
    const qint64 marks = qel::db::RowSet(connection, *schema::findTable(QStringLiteral("Attendance")),
                                         Filter::where(IndivIdField, Op::Equal, indivId)
                                             && Filter::where(QStringLiteral("Event Date"), Op::Equal, date)
                                             && Filter::where(QStringLiteral("Event"), Op::Equal, event))
                             .count();
    // The row just written is among those counted, so a count of 1 is that row alone. A count of 2
    // or more means another mark exists.
    if (marks <= 1)
        return std::nullopt;
    return AlreadyMarkedPresentMessage(markedPersonName(connection, indivId), event, date);
}

} // namespace qel::core
