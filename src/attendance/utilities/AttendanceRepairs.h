#pragma once

// The set-based work of the attendance clean-up tools: one statement each over the stored rows,
// in one transaction, so that no filter or link left on the shared tables decides what goes.

#include <QDate>
#include <QList>
#include <QString>

namespace qel::db {
class Connection;
}

namespace qel::attendance {

namespace attendancerepairs {

using qel::db::Connection;

// Rows equal to another row in person, date and event (exactly as written) with a lower
// "Att ID Num": of each group of equal rows the lowest number stays.
qint64 CountDuplicates(Connection& connection);
int RemoveDuplicates(Connection& connection);

// Rows of people no longer on file.
qint64 CountOrphans(Connection& connection);
int RemoveOrphans(Connection& connection);

// One date and event of the table, as stored.
struct EventPair {
    QDate date;
    QString event;
    // "short date  event", as the list shows it.
    QString text() const;
    bool operator==(const EventPair&) const = default;
};

// Every pair once, sorted by its text.
QList<EventPair> EventPairs(Connection& connection);
qint64 CountPair(Connection& connection, const EventPair& pair);
// Gives every row of `from` the date and event of `to`; returns how many changed.
int ChangePair(Connection& connection, const EventPair& from, const EventPair& to);

} // namespace attendancerepairs

} // namespace qel::attendance
