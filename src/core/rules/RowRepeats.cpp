/*
 * Detects when a person has repeated attendance, quick-list or learning rows, and writes the
 * refusal that names the person. rowsWithKey counts the stored rows of one person in a table whose
 * key fields match given texts by TextKeyIs, optionally narrowed by an extra filter. Each
 * Repeated…Refusal treats a count of one or none as no repeat and returns no message; two or more
 * return a message. PersonOnFileName supplies the person's name for those messages.
 */
#include "core/rules/RowRepeats.h"

#include "core/rules/RuleMessages.h"
#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

#include <utility>

namespace qel::core {

using qel::db::Filter;
using qel::db::Op;
using schema::IndivIdField;

namespace {

// The stored rows of `table` of person `indivId` whose `keys` (field, text) match by TextKey, and
// that pass `also`.
qint64 rowsWithKey(qel::db::Connection& connection, const QString& table, qint32 indivId,
                   std::initializer_list<std::pair<QString, QString>> keys, const Filter& also = {})
{
    qel::db::Select s(connection, table);
    // The query returns a single column holding the count of the matching rows.
    s.expression(QStringLiteral("COUNT(*)"), QStringLiteral("Rows"), qel::db::FieldType::Int32);
    Filter where = Filter::where(IndivIdField, Op::Equal, indivId);
    if (!also.isEmpty())
        where = where && also;
    // Every key pair adds a TextKeyIs condition joined by AND, so for learning both the experience
    // and the topic must match.
    for (const auto& [field, text] : keys)
        where = where && TextKeyIs(field, text);
    s.where(where);
    QSqlQuery rows = s.exec();
    // A query that yields no row counts as 0.
    return rows.next() ? rows.value(0).toLongLong() : 0;
}

} // namespace

QString PersonOnFileName(qel::db::Connection& connection, qint32 indivId)
{
    qel::db::Select s(connection, schema::PersonTable);
    s.column(schema::GoesByField)
        .column(schema::FirstNameField)
        .column(schema::LastNameField)
        .where(Filter::where(IndivIdField, Op::Equal, indivId));
    QSqlQuery row = s.exec();
    // An ID with no person row falls back to a generic label, e.g. "Person 42" for ID 42.
    if (!row.next())
        return QStringLiteral("Person %1").arg(indivId);
    const QString goesBy = row.value(schema::GoesByField).toString().trimmed();
    // A non-blank goes-by name replaces the first name: goes-by "Bill", first name "William" and
    // last name "Smith" give "Bill Smith".
    const QString first = goesBy.isEmpty() ? row.value(schema::FirstNameField).toString().trimmed() : goesBy;
    // The outer trim removes the joining space when either part is blank.
    return (first + QLatin1Char(' ') + row.value(schema::LastNameField).toString().trimmed()).trimmed();
}

std::optional<QString> RepeatedAttendanceRefusal(qel::db::Connection& connection, qint32 indivId, const QDate& date,
                                                 const QString& event)
{
    // An invalid date never refuses, and no query runs.
    if (!date.isValid())
        return std::nullopt;
    // A row counts only on the same date and with an event text matching by TextKey.
    if (rowsWithKey(connection, QStringLiteral("Attendance"), indivId, {{QStringLiteral("Event"), event}},
                    Filter::where(schema::EventDateField, Op::Equal, date))
        <= 1)
        return std::nullopt;
    return AlreadyMarkedPresentMessage(PersonOnFileName(connection, indivId), event.trimmed(), date);
}

std::optional<QString> RepeatedQuickListRefusal(qel::db::Connection& connection, qint32 indivId,
                                                const QString& category)
{
    if (rowsWithKey(connection, QStringLiteral("QuickList"), indivId, {{QStringLiteral("QLCat"), category}}) <= 1)
        return std::nullopt;
    return AlreadyInCategoryMessage(PersonOnFileName(connection, indivId), category.trimmed());
}

std::optional<QString> RepeatedLearningRefusal(qel::db::Connection& connection, qint32 indivId,
                                               const QString& experience, const QString& topic)
{
    if (rowsWithKey(connection, QStringLiteral("Learning"), indivId,
                    {{QStringLiteral("Experience"), experience}, {QStringLiteral("Topic"), topic}})
        <= 1)
        return std::nullopt;
    return AlreadyMarkedForLearningMessage(PersonOnFileName(connection, indivId), experience.trimmed(), topic.trimmed());
}

} // namespace qel::core
