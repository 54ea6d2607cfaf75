/*
 * Parses and formats amounts held as whole ten-thousandths, and divides them with rounding. parse
 * builds the raw value from ASCII digits using integer arithmetic only. toString and
 * toCurrencyText first round to cents. toCurrencyText places its number into a pattern that the
 * locale formats for one unit, kept per thread. toPlainString prints the exact value with trailing
 * zeros dropped. The two divisions share one shape of helper and differ only in how an exact half
 * is rounded.
 */
#include "platform/db/Currency.h"

#include "platform/db/Error.h"

#include <QStringList>

#include <cstdlib>
#include <limits>
#include <optional>

namespace qel::db {

namespace {
// Rounds numerator / divisor to the nearest integer, halves away from zero.
std::int64_t roundedDivide(std::int64_t numerator, std::int64_t divisor)
{
    // The sign moves into the numerator so the remainder is always compared with a positive
    // divisor. Example: 5 / -2 becomes -5 / 2, giving quotient -2 and remainder -1; since 2·1 ≥ 2,
    // the result is -3, which is -2.5 rounded away from zero.
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    const std::int64_t quotient = numerator / divisor;
    const std::int64_t remainder = numerator % divisor;
    // C++ division truncates toward zero, so `quotient` is the smaller magnitude. A leftover of at
    // least half the divisor steps one further, in the numerator's sign.
    if (2 * std::llabs(remainder) >= divisor)
        return quotient + (numerator < 0 ? -1 : 1);
    return quotient;
}

// The same with halves to the even quotient.
std::int64_t roundedDivideHalfEven(std::int64_t numerator, std::int64_t divisor)
{
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    const std::int64_t quotient = numerator / divisor;
    const std::int64_t twice = 2 * std::llabs(numerator % divisor);
    // An exact half steps only from an odd quotient. 25/10 gives 2, 35/10 gives 4 and -35/10 gives
    // -4.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        return quotient + (numerator < 0 ? -1 : 1);
    return quotient;
}

QString groupDigits(const QString& digits)
{
    QString grouped;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before each digit whose count of remaining digits is a multiple of three.
        // For "1234567" (n=7), commas go before i=1 and i=4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    return grouped;
}
} // namespace

std::optional<Currency> Currency::parse(const QString& input)
{
    QString text = input.trimmed();
    bool negative = false;
    // A minus inside the parentheses flips the sign back, so "(-5)" gives 5.
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    if (text.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        text = text.mid(1).trimmed();
    } else if (text.startsWith(QLatin1Char('+'))) {
        text = text.mid(1).trimmed();
    }
    if (text.startsWith(QLatin1Char('$')))
        text = text.mid(1).trimmed();
    // This applies only when no sign came before. "-$-5" keeps its second minus, and the digit
    // check then refuses it.
    if (!negative && text.startsWith(QLatin1Char('-'))) { // "$-5"
        negative = true;
        text = text.mid(1);
    }

    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // "" and "." give nothing, while "5." and ".5" are accepted.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Thousands separators only between groups of three digits.
    if (whole.contains(QLatin1Char(','))) {
        // The first group may have one to three digits and each later group exactly three.
        // "1,234,567" passes, while "12,34", "1234,567" and ",123" fail.
        const QStringList groups = whole.split(QLatin1Char(','));
        for (int i = 0; i < groups.size(); ++i)
            if (groups[i].isEmpty() || groups[i].size() > 3 || (i > 0 && groups[i].size() != 3))
                return std::nullopt;
        whole = groups.join(QString());
    }

    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 100;
    std::int64_t units = 0;
    for (QChar c : whole) {
        // QChar::isDigit also accepts other scripts' decimal digits; the upper bound keeps only
        // '0'–'9'.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        units = units * 10 + (c.unicode() - '0');
        // The check runs after each digit, so units never exceed max/100/Scale (9,223,372,036,854)
        // before the next multiplication by ten, and units * Scale cannot overflow.
        if (units > limit / Scale)
            return std::nullopt;
    }
    std::int64_t fractional = 0;
    int digits = 0;
    bool roundUp = false;
    for (QChar c : fraction) {
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        // Four decimals are kept and the fifth decides the rounding; later digits are checked but
        // ignored. "1.23456" gives 2345 and then rounds up to 2346.
        if (digits < 4) {
            fractional = fractional * 10 + (c.unicode() - '0');
            ++digits;
        } else if (digits == 4) {
            roundUp = c.unicode() >= '5';
            ++digits;
        }
    }
    // Fewer than four decimals are padded: "12.5" gives 5000, so raw is 125000.
    for (; digits < 4; ++digits)
        fractional *= 10;
    // The round-up is added to the magnitude before the sign, so "-0.00005" gives -1, which rounds
    // away from zero.
    std::int64_t raw = units * Scale + fractional + (roundUp ? 1 : 0);
    return Currency(negative ? -raw : raw);
}

QString Currency::toString(bool groupThousands) const
{
    // Raw 12345678 becomes 123457 cents, printed as "1234.57". The sign is taken from the cents,
    // so raw -49 rounds to 0 and prints "0.00" with no minus.
    const std::int64_t cents = roundedDivide(value_, 100);
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    QString whole = QString::number(magnitude / 100);
    if (groupThousands)
        whole = groupDigits(whole);
    const QString fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + fraction;
}

namespace {

// The locale's own pattern, taken from one unit (exact in binary): where the symbol and the sign
// go, and where the unit's digits stand (`at`, -1 when they do not).
struct CurrencyPattern {
    QString text;
    qsizetype at = -1;
    qsizetype unitDigits = 0;
};

// The same for every amount of a locale: a long printout formats thousands, so the last
// locale's patterns are kept.
const CurrencyPattern& currencyPattern(const QLocale& locale, bool negative)
{
    // Each thread keeps the patterns of the last locale it was asked for. A different locale
    // rebuilds both patterns, positive and negative.
    thread_local std::optional<QLocale> kept;
    thread_local CurrencyPattern patterns[2];
    if (!kept || *kept != locale) {
        // This is the locale's plain text for one unit (e.g. "1,00" where the decimal point is a
        // comma). `at` stays -1 when the currency string does not contain it.
        const QString unitDigits = locale.toString(1.0, 'f', 2);
        for (const bool minus : {false, true}) {
            CurrencyPattern& pattern = patterns[minus ? 1 : 0];
            pattern.text = locale.toCurrencyString(minus ? -1.0 : 1.0, locale.currencySymbol(), 2);
            pattern.at = pattern.text.indexOf(unitDigits);
            pattern.unitDigits = unitDigits.size();
        }
        kept = locale;
    }
    return patterns[negative ? 1 : 0];
}

} // namespace

QString Currency::toCurrencyText(const QLocale& locale) const
{
    const std::int64_t cents = roundedDivide(value_, 100);
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    QString whole = QString::number(magnitude / 100);
    const QString group = locale.groupSeparator();
    // A group separator is inserted every three digits from the right, unless the locale has none
    // or asks to omit it.
    if (!group.isEmpty() && !(locale.numberOptions() & QLocale::OmitGroupSeparator)) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, group);
    }
    const QString number = whole + locale.decimalPoint()
                           + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    const CurrencyPattern& pattern = currencyPattern(locale, cents < 0);
    // Without a located pattern, the result is the bare number with the locale's negative sign and
    // no symbol.
    if (pattern.at < 0)
        return (cents < 0 ? locale.negativeSign() : QString()) + number;
    // The replacement is made in a copy, so the kept pattern is unchanged. For "-$1.00", `at` is
    // 2, and replacing four characters with "0.50" gives "-$0.50".
    return QString(pattern.text).replace(pattern.at, pattern.unitDigits, number);
}

QString Currency::toPlainString() const
{
    // No rounding happens here: raw 125000 gives "12.5", raw 1 gives "0.0001" and raw 120000 gives
    // "12".
    const std::int64_t magnitude = value_ < 0 ? -value_ : value_;
    QString text = QString::number(magnitude / Scale);
    std::int64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return (value_ < 0 ? QStringLiteral("-") : QString()) + text;
}

Currency Currency::operator/(std::int64_t divisor) const
{
    if (divisor == 0)
        throw UsageError(QStringLiteral("An amount cannot be divided by zero."));
    // The raw value is divided: raw 10000 / 3 gives 3333, and raw 5 / 2 gives 3.
    return Currency(roundedDivide(value_, divisor));
}

Currency Currency::dividedHalfEven(std::int64_t divisor) const
{
    if (divisor == 0)
        throw UsageError(QStringLiteral("An amount cannot be divided by zero."));
    // For raw 5 / 2 this gives 2 where operator/ gives 3.
    return Currency(roundedDivideHalfEven(value_, divisor));
}

} // namespace qel::db
