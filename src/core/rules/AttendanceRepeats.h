#pragma once

// A person is marked present once per date and event, whichever desk or window marks: the
// attendance rule checks every posted row against the stored rows of the same person, date and
// event.

#include <QDate>
#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

// Inside the transaction that has just written a row of person `indivId` for `event` on `date`:
// the refusal when another row of that person, date and event is stored ("Carol Anderson is
// already marked present for First Service on 12/15/2026"). The person's row is locked first, so
// that two desks marking one person at once take turns and the second finds the first's row. An
// indexed look-up: the attendance index leads with the person and the date.
std::optional<QString> RepeatedAttendanceRefusal(qel::db::Connection& connection, qint32 indivId, const QDate& date,
                                                 const QString& event);

} // namespace qel::core
