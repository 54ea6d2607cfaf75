#pragma once

// What the school printouts select: children by school status, grade, affiliation and school, as
// one statement with bound values, and the graduation arithmetic of the grades.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace qel::modules {

// "Chldren to print" choices.
enum ChildrenChoice {
    ccAll,
    ccMarked,
    ccNotMarked,
    ccElementary,
    ccElementaryGraduates,
    ccHighSchool,
    ccHighSchoolGraduates,
    ccSpecificGrade,
};
// "Output form" choices.
enum OutputForm { ofChildWithAddress, ofChildWithPhone, ofFamily, ofLabels2Up, ofLabels3Up };
// "Sort order" choices.
enum SortOrder { soAlpha, soSchool, soSchoolGrade };

// The statuses of the children the printouts list.
inline const QString MinorChild = QStringLiteral("Minor Child");
inline const QString IndependentMinor = QStringLiteral("Independent Minor");

struct SchoolChoices {
    ChildrenChoice children = ccAll;
    OutputForm form = ofChildWithAddress;
    SortOrder sort = soAlpha;
    // The ticked grades of "Specific grade": 0 Pre-K, 1 K, 2..13 grades 1 to 12.
    QList<int> grades;
    std::optional<QString> affiliation;
    QString school;
    QDateTime now = QDateTime::currentDateTime();
};

struct SchoolStatement {
    QString sql;
    QVariantList values;
};

// The statement of a choice: children (Indiv ID Num, Family ID Num, Last Name, Goes By) or, for
// the family listing, families (Family ID Num, Family Name) with a selected child. Nothing when
// "Specific grade" has no grade ticked.
std::optional<SchoolStatement> SchoolSelectionStatement(const SchoolChoices& choices);

// The graduation date a grade index (0 Pre-K ... 13 grade 12) gives in the school year of `now`.
QDate GraduationDateOfGradeIndex(int gradeIndex, const QDateTime& now = QDateTime::currentDateTime());

// The name of a child in the family listing: "Goes By" alone when the last name is the part of the
// family name before its first comma, else "Last Name, Goes By".
QString FamilyListingChildName(const QString& familyName, const QString& lastName, const QString& goesBy);

} // namespace qel::modules
