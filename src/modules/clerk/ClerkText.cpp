/*
 * Builds the display text of the clerk's membership report from plain values: a date, a name in
 * either order, a leave destination, city lines, the address lines of both change reports, and a
 * dot leader grown against a width measure that the caller supplies. The functions keep no state
 * and can be called in any order.
 */
#include "modules/clerk/ClerkText.h"

#include "core/DateTexts.h"
#include "core/OlderSetDates.h"

namespace qel::modules {

QString DisplayDate(const QDate& date)
{
    // RealDateOrNone runs first, so the display helper formats its result rather than the raw
    // QDate.
    return qel::core::DateToDisplayText(qel::core::RealDateOrNone(date));
}

QString ClerkName(const QString& firstName, const QString& lastName, bool lastNameFirst)
{
    return lastNameFirst ? lastName + QStringLiteral(", ") + firstName : firstName + QLatin1Char(' ') + lastName;
}

QString ArcDestination(const QString& leaveReason, const QString& clerkComments)
{
    return clerkComments.isEmpty() ? leaveReason : leaveReason + QLatin1Char(' ') + clerkComments;
}

QString CityLine(const ClerkAddress& address)
{
    if (address.city.isEmpty())
        return QString();
    // For example, "Ames", "IA" and "50010" give "Ames, IA  50010".
    return address.city + QStringLiteral(", ") + address.state + QStringLiteral("  ") + address.zip;
}

std::array<QString, 5> AddressChangeReportLines(const QString& familyName, const ClerkAddress& address)
{
    // Slots 0 and 1 always hold the family name and address 1, even when they are empty; slots 2
    // to 4 start empty.
    std::array<QString, 5> lines{familyName, address.address1};
    int next = 2;
    // Only non-empty items advance next, so with no address 2 the city line lands in slot 2 and
    // the phone in slot 3. There are three items at most, so next never passes 4.
    for (const QString& line : {address.address2, CityLine(address), address.homePhone})
        if (!line.isEmpty())
            lines[size_t(next++)] = line;
    return lines;
}

namespace {

// Unlike CityLine, this puts one blank before the zip, and it drops an empty address 1 as well, so
// the list holds zero to four lines.
QStringList presentLines(const ClerkAddress& address)
{
    QStringList lines;
    const QString city = address.city.isEmpty()
                             ? QString()
                             : address.city + QStringLiteral(", ") + address.state + QLatin1Char(' ') + address.zip;
    for (const QString& line : {address.address1, address.address2, city, address.homePhone})
        if (!line.isEmpty())
            lines << line;
    return lines;
}

} // namespace

QStringList DenominationalChangeLines(const ClerkAddress& current, const ClerkAddress& logged)
{
    const QStringList now = presentLines(current);
    const QStringList before = presentLines(logged);
    QStringList combined;
    // Position k pairs the k-th present line of each side, not the same field. value(k) gives an
    // empty string past the end of a shorter list, so combined always gets exactly four entries.
    for (int k = 0; k < 4; ++k) {
        const QString n = now.value(k);
        const QString o = before.value(k);
        if (!n.isEmpty() && !o.isEmpty())
            combined << n + QLatin1Char('\t') + o;
        else if (!o.isEmpty())
            combined << QLatin1Char('\t') + o;
        else
            combined << n;
    }
    // combined always has four entries, so first() is valid here.
    if (combined.first().isEmpty())
        combined.first() = QStringLiteral("\t\t");
    return combined;
}

QString PadWithDots(const QString& text, double target, const std::function<double(const QString&)>& width)
{
    constexpr int MaxLength = 255;
    // The text is cut to 254 characters, so the loop can still add its one dot without passing
    // 255.
    QString padded = text.left(MaxLength - 1);
    // The do-while adds a dot before any width test, so text already at target still gets one dot.
    do
        padded += QLatin1Char('.');
    while (padded.size() < MaxLength && width(padded) < target);
    return padded;
}

} // namespace qel::modules
