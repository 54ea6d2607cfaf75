#pragma once

// How the worship planner shows its times: "10:30 AM".

#include <QString>
#include <QTime>
#include <QVariant>

namespace qel::modules {

inline const QString WorshipTimeFormat = QStringLiteral("hh:mm AP");

// A time field's stored value ("HH:MM:SS"); an invalid time when there is none.
QTime StoredTime(const QVariant& stored);
// The time as the planner shows it; an empty text for no time.
QString WorshipTimeText(const QTime& time);

} // namespace qel::modules
