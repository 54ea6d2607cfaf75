#include "attendance/entry/ScannedId.h"

#include "attendance/entry/AttendanceRows.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

using qel::db::Filter;
using qel::db::Op;

namespace qel::attendance {

namespace {

const QString IdField = QStringLiteral("Indiv ID Num");
const QString LastField = QStringLiteral("Last Name");
const QString GoesByField = QStringLiteral("Goes By");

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
    person.column(LastField).column(GoesByField).where(Filter::where(IdField, Op::Equal, id));
    qel::db::Query stored(connection);
    stored.setSelect(person);
    stored.open();
    if (stored.isEmpty())
        return {ScanResult::Outcome::UnknownId, QString()};
    const QString last = stored.value(LastField).toString();
    const QString goesBy = stored.value(GoesByField).toString();
    const QString nameLine = NameLine(goesBy, last);
    if (!names.isOpen() || names.isEmpty())
        return {ScanResult::Outcome::NotInList, nameLine};

    const auto before = names.bookmark();
    // The list is in name order: the person stands among the namesakes that the search finds first.
    if (names.findKey({last, goesBy})) {
        for (;;) {
            if (names.value(IdField).toInt() == id)
                return {ScanResult::Outcome::Found, nameLine};
            const auto row = names.position();
            names.next();
            if (names.position() == row || !sameText(names.value(LastField), last)
                || !sameText(names.value(GoesByField), goesBy))
                break;
        }
    }
    // Names that the list's order compares otherwise than above: look at every row.
    if (names.locate({IdField}, {id}))
        return {ScanResult::Outcome::Found, nameLine};
    if (before)
        names.gotoBookmark(*before);
    return {ScanResult::Outcome::NotInList, nameLine};
}

} // namespace qel::attendance
