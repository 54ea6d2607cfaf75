#include "attendance/entry/ScannedId.h"

#include "attendance/entry/AttendanceRows.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

using qel::db::Filter;
using qel::db::Op;

namespace qel::attendance {

using qel::core::schema::GoesByField;
using qel::core::schema::IndivIdField;
using qel::core::schema::LastNameField;

namespace {

bool sameText(const QVariant& a, const QString& b)
{
    return a.toString().compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<qint32> ScannedId(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits)
        if (!c.isDigit())
            return std::nullopt;
    bool ok = false;
    const qint32 id = digits.toInt(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

ScanResult FindScannedPerson(qel::db::Connection& connection, qel::db::Query& names, qint32 id)
{
    qel::db::Select person(connection, QStringLiteral("Individuals"));
    person.column(LastNameField).column(GoesByField).where(Filter::where(IndivIdField, Op::Equal, id));
    qel::db::Query stored(connection);
    stored.setSelect(person);
    stored.open();
    if (stored.isEmpty())
        return {ScanResult::Outcome::UnknownId, QString()};
    const QString last = stored.value(LastNameField).toString();
    const QString goesBy = stored.value(GoesByField).toString();
    const QString nameLine = NameLine(goesBy, last);
    if (!names.isOpen() || names.isEmpty())
        return {ScanResult::Outcome::NotInList, nameLine};

    // The list is in name order: the person stands among the namesakes that the search finds first.
    // They are read where they stand, and the cursor, with the grid and the table that follow it,
    // moves once: to the one found, not through the first namesake.
    if (const auto found = names.keyRow({last, goesBy})) {
        const int idAt = names.requireField(IndivIdField);
        const int lastAt = names.requireField(LastNameField);
        const int goesByAt = names.requireField(GoesByField);
        for (int row = *found; row < names.recordCount(); ++row) {
            if (row > *found
                && (!sameText(names.valueAt(row, lastAt), last) || !sameText(names.valueAt(row, goesByAt), goesBy)))
                break;
            if (names.valueAt(row, idAt).toInt() == id) {
                names.moveTo(row);
                return {ScanResult::Outcome::Found, nameLine};
            }
        }
    }
    // Names that the list's order compares otherwise than above: look at every row.
    if (names.locate({IndivIdField}, {id}))
        return {ScanResult::Outcome::Found, nameLine};
    return {ScanResult::Outcome::NotInList, nameLine};
}

} // namespace qel::attendance
