/*
 * Converts between a school type with a graduation date and a grade label, and back from a typed
 * grade to a graduation date and level. Both count school years from 1 June of the year of `now`.
 */
#include "core/SchoolGrades.h"

#include <QStringList>

#include <cmath>

namespace qel::core {

QString SchoolGradeText(const QString& schoolType, const QDate& graduationDate, const QDateTime& now)
{
    const bool elementary = schoolType == QLatin1String("Elementary");
    if (!elementary && schoolType != QLatin1String("High School"))
        return QString();
    // An empty graduation date counts as long past, as it always has.
    if (!graduationDate.isValid() || now.date() >= graduationDate)
        return QStringLiteral("Graduated");
    const int year = now.date().year();
    // From 1 June on, the current school year ends next year. On 2024-09-10 with graduation in
    // 2030, yearsLeft is 2030 - 2025 = 5, giving grade 7 in high school or 3 in elementary.
    const int s = now.date() >= QDate(year, 6, 1) ? 1 : 0;
    const int yearsLeft = graduationDate.year() - (year + s);
    if (!elementary)
        return QString::number(12 - yearsLeft);
    const int n = 8 - yearsLeft;
    if (n == -1)
        return QStringLiteral("Pre-K");
    if (n == 0)
        return QStringLiteral("K");
    if (n >= 1 && n <= 8)
        return QString::number(n);
    // Elementary grades outside Pre-K to 8 give an empty text, for example a graduation more than
    // nine school years away.
    return QString();
}

std::optional<GradeGraduation> GraduationFromGrade(const QString& grade, const QDateTime& now)
{
    static const QStringList grades = {QStringLiteral("P"), QStringLiteral("K"), QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                       QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                       QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                                       QStringLiteral("11"), QStringLiteral("12")};
    // Years to graduation for each grade, aligned with `grades`: elementary counts down to 8th
    // grade and high school to 12th. Index 9 is "8", which is why the level test below uses at <=
    // 9.
    static constexpr int yearsLeft[] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 3, 2, 1, 0};
    const QString typed = grade.trimmed().toUpper();
    const qsizetype at = grades.indexOf(typed);
    if (at < 0)
        return std::nullopt;
    const QDate juneFirst(now.date().year(), 6, 1);
    // For "K" on 2024-03-01 this gives 8 years, and floor(8 * 365.25) = 2922 days after 2024-06-01
    // is 2032-06-01.
    const int years = yearsLeft[at] + (now.date() >= juneFirst ? 1 : 0);
    // Whole days of the fractional year count: 2 years are 730.5 days, so 730 days on.
    const auto days = static_cast<qint64>(std::floor(years * 365.25));
    return GradeGraduation{juneFirst.addDays(days), at <= 9 ? QStringLiteral("Elementary") : QStringLiteral("High School")};
}

} // namespace qel::core
