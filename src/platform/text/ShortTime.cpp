/*
 * Formats times with the C locale, so AM and PM stay in English. Typed times are parsed with one
 * pattern whose groups are read as hour, minute, second and AM/PM.
 */
#include "platform/text/ShortTime.h"

#include <QLocale>
#include <QRegularExpression>

namespace qel::text {

QString shortTimeText(const QTime& time, const QString& format)
{
    return time.isValid() ? QLocale::c().toString(time, format) : QString();
}

std::optional<QTime> timeFromText(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d{1,2})(?:[:.](\\d{2})(?:[:.](\\d{2}))?)?|(\\d{3,4}))"
                       "\\s*(?:([ap])\\.?\\s*(?:m\\.?)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    int hour = 0;
    int minute = 0;
    if (const QString run = match.captured(4); !run.isEmpty()) {
        // A run of three or four digits has its last two digits as minutes: "730" is 7:30 and
        // "1930" is 19:30.
        hour = run.left(run.size() - 2).toInt();
        minute = run.right(2).toInt();
    } else {
        hour = match.captured(1).toInt();
        minute = match.captured(2).toInt();
    }
    const int second = match.captured(3).toInt();
    if (const QString half = match.captured(5).toLower(); !half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // With AM or PM the hour must be 1 to 12: "12a" gives 0, "12p" gives 12 and "7p" gives 19.
        hour = hour % 12 + (half == QLatin1String("p") ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

} // namespace qel::text
