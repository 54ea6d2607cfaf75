/*
 * Builds the locale's short date format with a four-digit year and parses typed dates against it.
 * Typed text is taken as separated numbers or a six- or eight-digit run, or else handed to QLocale
 * with the format. The numbers are assigned in the order partOrder reads from the format, and
 * QDate rejects any that make no calendar date.
 */
#include "platform/text/ShortDate.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace qel::text {

namespace {

enum class Part { Day, Month, Year };

// The order of day, month and year in a date format.
std::array<Part, 3> partOrder(const QString& format)
{
    std::array<std::pair<qsizetype, Part>, 3> found{{
        {format.indexOf(QLatin1Char('d')), Part::Day},
        {format.indexOf(QLatin1Char('M')), Part::Month},
        {format.indexOf(QLatin1Char('y')), Part::Year},
    }};
    // A format lacking any of d, M or y is read as month, day, year.
    if (std::any_of(found.begin(), found.end(), [](const auto& f) { return f.first < 0; }))
        return {Part::Month, Part::Day, Part::Year};
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // "dd.MM.yyyy" finds d at 0, M at 3 and y at 6, giving day, month, year.
    return {found[0].second, found[1].second, found[2].second};
}

std::optional<int> fullYear(const QString& digits, int centuryStart)
{
    const int value = digits.toInt();
    if (digits.size() <= 2) {
        // With centuryStart 1950 the base is 1900: "70" gives 1970, while "45" gives 1945, which
        // is below 1950 and so becomes 2045.
        const int year = centuryStart - centuryStart % 100 + value;
        return year < centuryStart ? year + 100 : year;
    }
    // Four digits are taken as written; three give nothing.
    if (digits.size() == 4)
        return value;
    return std::nullopt;
}

} // namespace

QString shortDateFormat()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QStringLiteral("M/d/yyyy");
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // "M/d/yy" becomes "M/d/yyyy"; a format that already has "yyyy" is left as it is.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString shortDateText(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, shortDateFormat()) : QString();
}

std::optional<QDate> shortDateFromText(const QString& text, int centuryStart, const QString& format,
                                       const QDate& today)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const std::array<Part, 3> order = partOrder(format);

    QStringList parts;
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,4})[/.\\- ]+(\\d{1,4})(?:[/.\\- ]+(\\d{1,4}))?$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    if (const auto match = separated.match(typed); match.hasMatch()) {
        parts = {match.captured(1), match.captured(2), match.captured(3)};
    } else if (const auto run = digitsOnly.match(typed); run.hasMatch() && order[2] == Part::Year) {
        parts = {run.captured(1), run.captured(2), run.captured(3)};
    } else {
        // A format with month names ("d MMM yyyy") is read as it is written.
        const QDate named = QLocale().toDate(typed, format);
        return named.isValid() ? std::optional(named) : std::nullopt;
    }

    // The separated pattern's third group is optional, so the last part may be empty; that is
    // accepted only when the format puts the year last.
    int day = 0, month = 0, year = today.year();
    for (int i = 0; i < 3; ++i) {
        const QString& digits = parts[i];
        if (digits.isEmpty()) {
            if (order[i] != Part::Year)
                return std::nullopt; // only the year may be left out, and only at the end
            continue;
        }
        switch (order[i]) {
        case Part::Day:
            if (digits.size() > 2)
                return std::nullopt;
            day = digits.toInt();
            break;
        case Part::Month:
            if (digits.size() > 2)
                return std::nullopt;
            month = digits.toInt();
            break;
        case Part::Year:
            if (const auto full = fullYear(digits, centuryStart))
                year = *full;
            else
                return std::nullopt;
            break;
        }
    }
    const QDate date(year, month, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace qel::text
