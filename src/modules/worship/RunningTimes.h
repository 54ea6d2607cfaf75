#pragma once

// The clock time at which each element of a service starts: the first at the event's first-element
// start time, each later one when the one before it has run its minutes. Clock time wraps at
// midnight (11:50 PM plus 20 minutes is 12:10 AM).

#include <QList>
#include <QTime>

namespace qel::db {
class Connection;
}

namespace qel::modules {

// The start of each of the elements whose lengths in minutes are `minutes`, in order; an invalid
// `start` counts as midnight. The last element's own length enters no start.
QList<QTime> RunningTimes(const QTime& start, const QList<int>& minutes);

// Stores the running times of the elements of event `eventId` in element order, in one
// transaction; open cursors on the elements follow. An event without elements is left as it is.
void SetRunningTimes(qel::db::Connection& connection, qint32 eventId);

} // namespace qel::modules
