/*
 * Turns a typed school grade into years to graduation and an estimated graduation date and level,
 * using one fixed grade table. Also tests family statuses for parents and for registry children.
 */
#include "members/childregistry/SchoolGrades.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace {

struct GradeRow {
    const char* grade;
    int yearsToGraduation;
    bool elementary;
};

// Grades P to 8 count down to the end of eighth grade and are elementary; 9 to 12 count down to
// twelfth grade and are high school.
constexpr std::array<GradeRow, 14> Grades{{
    {"P", 9, true},  {"K", 8, true},  {"1", 7, true},  {"2", 6, true},   {"3", 5, true},
    {"4", 4, true},  {"5", 3, true},  {"6", 2, true},  {"7", 1, true},   {"8", 0, true},
    {"9", 3, false}, {"10", 2, false}, {"11", 1, false}, {"12", 0, false},
}};

const GradeRow* findGrade(const QString& grade)
{
    // Blanks at the ends and letter case are ignored, so " k" finds "K".
    const QString g = grade.trimmed().toUpper();
    for (const GradeRow& row : Grades)
        if (g == QLatin1String(row.grade))
            return &row;
    return nullptr;
}

} // namespace

std::optional<int> YearsToGraduation(const QString& grade)
{
    if (const GradeRow* row = findGrade(grade))
        return row->yearsToGraduation;
    return std::nullopt;
}

std::optional<GraduationEstimate> EstimateGraduation(const QString& grade, const QDateTime& now)
{
    const GradeRow* row = findGrade(grade);
    if (!row)
        return std::nullopt;
    const int year = now.date().year();
    // The date counts as after June from 1 June itself. Example: on 15 Sep 2010, grade "3" gives
    // (5 + 1) × 365.25 = 2191.5, floored to 2191 days after 1 Jun 2010, which is 31 May 2016,
    // Elementary.
    const int afterJune = now.date() >= QDate(year, 6, 1) ? 1 : 0;
    // Whole days only: the quarter days that 365.25 leaves are dropped, as a stored date drops them.
    const auto days = qint64(std::floor((row->yearsToGraduation + afterJune) * 365.25));
    return GraduationEstimate{QDate(year, 6, 1).addDays(days),
                              row->elementary ? QStringLiteral("Elementary") : QStringLiteral("High School")};
}

bool IsParentStatus(const QString& familyStatus)
{
    static const QStringList parents = {QStringLiteral("Husband"), QStringLiteral("Wife"),
                                        QStringLiteral("Single Adult"), QStringLiteral("Single Parent")};
    // Only whole, case-sensitive matches count.
    return parents.contains(familyStatus);
}

bool IsChildRegistryStatus(const QString& familyStatus)
{
    static const QStringList children = {QStringLiteral("Minor Child"), QStringLiteral("Independent Minor"),
                                         QStringLiteral("Other Dependant")};
    return children.contains(familyStatus);
}
