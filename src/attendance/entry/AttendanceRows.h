#pragma once

// The rows of Attendance that attendance entry writes, removes and lists: one row per person
// marked present at an event on a date.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qel::db {
class Connection;
class Table;
}

namespace qel::attendance {

// How the marked list and the window's messages name a person: "Goes By", a blank, "Last Name".
inline QString NameLine(const QString& goesBy, const QString& lastName)
{
    return goesBy + QLatin1Char(' ') + lastName;
}

// A person marked present and the attendance row that says so.
struct MarkedRow {
    QString nameLine;  // "Goes By", a blank and "Last Name"
    qint32 indivId = 0;
    qint32 attId = 0;
};

// Appends a row for person `indivId`, or without one for the person the table's master link
// points at (the current name of the names list), posts it and returns its "Att ID Num". A
// refused post is cancelled and rethrown.
qint32 AppendAttendance(qel::db::Table& attendance, const QDate& date, const QString& event,
                        std::optional<qint32> indivId = std::nullopt);

// Deletes the row "Att ID Num" = `attId` only when it is the row of person `indivId`; false when
// no such row is stored (removed meanwhile, or another person's). The master link of the table is
// taken off for the search and put back as it was.
bool DeleteAttendanceRow(qel::db::Table& attendance, qint32 indivId, qint32 attId);

// Everyone marked at `event` on `date`, whatever group or affiliation, in the order they were
// marked.
QList<MarkedRow> MarkedAt(qel::db::Connection& connection, const QDate& date, const QString& event);

} // namespace qel::attendance
