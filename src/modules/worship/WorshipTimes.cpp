#include "modules/worship/WorshipTimes.h"

namespace qel::modules {

QTime StoredTime(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QTime)
        return stored.toTime();
    return QTime::fromString(stored.toString().trimmed(), QStringLiteral("HH:mm:ss"));
}

QString WorshipTimeText(const QTime& time)
{
    return time.isValid() ? time.toString(WorshipTimeFormat) : QString();
}

} // namespace qel::modules
