#include "platform/text/ShortDate.h"

#include <QLocale>

namespace qel::text {

QString shortDateFormat()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QStringLiteral("M/d/yyyy");
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString shortDateText(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, shortDateFormat()) : QString();
}

std::optional<QDate> shortDateFromText(const QString& text, int centuryStart)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const QLocale locale;
    const QString format = shortDateFormat();
    QString shortYear = format;
    shortYear.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    // The two-digit form first: the four-digit one would take "24" as the year 24.
    if (const QDate date = locale.toDate(typed, shortYear); date.isValid()) {
        // Qt reads "yy" as 19yy: move it into the hundred years from centuryStart.
        int year = centuryStart - centuryStart % 100 + date.year() % 100;
        if (year < centuryStart)
            year += 100;
        return QDate(year, date.month(), date.day());
    }
    if (const QDate date = locale.toDate(typed, format); date.isValid())
        return date;
    return std::nullopt;
}

} // namespace qel::text
