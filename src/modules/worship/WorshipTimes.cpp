/*
 * Reads stored time fields into QTime and shows a QTime as the planner's "hh:mm AP" text.
 */
#include "modules/worship/WorshipTimes.h"

#include "platform/text/ShortTime.h"

namespace qel::modules {

QTime StoredTime(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QTime)
        return stored.toTime();
    // Text is trimmed, then parsed as HH:mm:ss; anything else gives an invalid time.
    return QTime::fromString(stored.toString().trimmed(), QStringLiteral("HH:mm:ss"));
}

QString WorshipTimeText(const QTime& time)
{
    return qel::text::shortTimeText(time, WorshipTimeFormat);
}

} // namespace qel::modules
