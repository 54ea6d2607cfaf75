/*
 * Builds the parameterised SQL that selects children, or the families of selected children, for
 * the school printouts from the Individuals and ChildRegistry tables. SchoolSelectionStatement
 * starts from a family-status test and adds one condition per choice through a helper that appends
 * each condition's values in placeholder order. It joins the registry only when a condition reads
 * it, then picks family or child columns and an order. GraduationDateOfGradeIndex turns a
 * grade-list row into the grade text core::GraduationFromGrade accepts, and FamilyListingChildName
 * shortens a child's name that repeats the family surname.
 */
#include "modules/school/SchoolSelection.h"

#include "core/SchoolGrades.h"

#include <QStringList>

namespace qel::modules {

namespace {

const QString Elementary = QStringLiteral("Elementary");
const QString HighSchool = QStringLiteral("High School");

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

QDate GraduationDateOfGradeIndex(int gradeIndex, const QDateTime& now)
{
    // Row 0 becomes "P", row 1 "K", and row n from 2 up becomes grade n−1. For example, row 5
    // gives "4" and row 13 gives "12".
    const QString grade = gradeIndex == 0 ? QStringLiteral("P") : gradeIndex == 1 ? QStringLiteral("K") : QString::number(gradeIndex - 1);
    const auto graduation = core::GraduationFromGrade(grade, now);
    // A grade text that GraduationFromGrade refuses comes back as a null QDate.
    return graduation ? graduation->graduationDate : QDate();
}

std::optional<SchoolStatement> SchoolSelectionStatement(const SchoolChoices& choices)
{
    SchoolStatement statement;
    // The status test is written first, so its two values lead statement.values. Each later
    // condition appends its own values behind them, which keeps every ? matched to its value from
    // left to right.
    QStringList where{QStringLiteral("(i.\"Family Status\" = ? OR i.\"Family Status\" = ?)")};
    statement.values = {MinorChild, IndependentMinor};
    // Condition and values are added together, because a condition appended without its values
    // would shift every later binding.
    const auto add = [&](const QString& condition, const QVariantList& values) {
        where << condition;
        statement.values << values;
    };
    // The graduates choices compare against this date, bound as yyyy-MM-dd text: on or before 1
    // June of the year of `now`.
    const QString juneFirst = iso(QDate(choices.now.date().year(), 6, 1));
    switch (choices.children) {
    case ccAll: break;
    case ccNotMarked:
        where << QStringLiteral("NOT EXISTS (SELECT 1 FROM \"ChildRegistry\" r WHERE r.\"Indiv ID Num\" = i.\"Indiv ID Num\")");
        break;
    case ccMarked: add(QStringLiteral("(c.\"Level\" = ? OR c.\"Level\" = ?)"), {HighSchool, Elementary}); break;
    case ccElementary: add(QStringLiteral("c.\"Level\" = ?"), {Elementary}); break;
    case ccHighSchool: add(QStringLiteral("c.\"Level\" = ?"), {HighSchool}); break;
    case ccElementaryGraduates:
        add(QStringLiteral("c.\"Level\" = ? AND c.\"Graduation Date\" <= ?"), {Elementary, juneFirst});
        break;
    case ccHighSchoolGraduates:
        add(QStringLiteral("c.\"Level\" = ? AND c.\"Graduation Date\" <= ?"), {HighSchool, juneFirst});
        break;
    case ccSpecificGrade: {
        // With no grade ticked there is nothing to OR together, so no statement is returned;
        // OKButtonClick checks for this before running.
        if (choices.grades.isEmpty())
            return std::nullopt;
        // A stored date was computed in some day of this school year: 1 June + n x 365.25 days
        // falls on 31 May or 1 June by year, so the match allows a day either side.
        QStringList grades;
        QVariantList values;
        for (const int grade : choices.grades) {
            // Each ticked row gets a three-day window around its computed date, together with its
            // level.
            const QDate date = GraduationDateOfGradeIndex(grade, choices.now);
            grades << QStringLiteral("(c.\"Graduation Date\" BETWEEN ? AND ? AND c.\"Level\" = ?)");
            // Rows above 9 (grade 9 upward) count as High School, and rows 0 to 9 (Pre-K to grade
            // 8) count as Elementary.
            values << iso(date.addDays(-1)) << iso(date.addDays(1)) << (grade > 9 ? HighSchool : Elementary);
        }
        // The OR group is parenthesised so that the surrounding ANDs apply to the whole group, not
        // just to its last grade.
        add(QLatin1Char('(') + grades.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values);
        break;
    }
    }
    if (choices.affiliation)
        add(QStringLiteral("i.\"Affiliation\" = ?"), {*choices.affiliation});
    // A school name is dropped for All and Not marked, because those queries have no `c` alias to
    // read "School Name" from.
    const bool school = !choices.school.isEmpty() && choices.children != ccAll && choices.children != ccNotMarked;
    if (school)
        add(QStringLiteral("c.\"School Name\" = ?"), {choices.school});
    const bool registry = school || (choices.children != ccAll && choices.children != ccNotMarked);

    const QString from = registry ? QStringLiteral(" FROM \"Individuals\" i JOIN \"ChildRegistry\" c ON c.\"Indiv ID Num\" = i.\"Indiv ID Num\"")
                                  : QStringLiteral(" FROM \"Individuals\" i");
    const QString conditions = QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // The family form wraps the child query in an IN subquery, so each family is listed once
    // however many of its children match.
    if (choices.form == ofFamily) {
        statement.sql = QStringLiteral("SELECT f.\"Family ID Num\", f.\"Family Name\" FROM \"FamilyRecords\" f WHERE f.\"Family ID Num\" IN "
                                       "(SELECT i.\"Family ID Num\"")
                        + from + conditions + QStringLiteral(") ORDER BY f.\"Family Name\", f.\"Family ID Num\"");
        return statement;
    }
    // The ID comes last as a tie-breaker, which keeps children with the same name in a fixed
    // order.
    QString order = QStringLiteral(" ORDER BY i.\"Last Name\", i.\"Goes By\", i.\"Indiv ID Num\"");
    // Labels always print alphabetically, and the school sorts need the registry join.
    if (registry && choices.form != ofLabels2Up && choices.form != ofLabels3Up) {
        if (choices.sort == soSchool)
            order = QStringLiteral(" ORDER BY c.\"School Name\", i.\"Last Name\", i.\"Goes By\", i.\"Indiv ID Num\"");
        else if (choices.sort == soSchoolGrade)
            order = QStringLiteral(" ORDER BY c.\"School Name\", c.\"Graduation Date\" DESC, i.\"Last Name\", i.\"Goes By\", "
                                   "i.\"Indiv ID Num\"");
    }
    statement.sql = QStringLiteral("SELECT i.\"Indiv ID Num\", i.\"Family ID Num\", i.\"Last Name\", i.\"Goes By\"") + from
                    + conditions + order;
    return statement;
}

QString FamilyListingChildName(const QString& familyName, const QString& lastName, const QString& goesBy)
{
    const qsizetype comma = familyName.indexOf(QLatin1Char(','));
    // With no comma in the family name the full form is used. For example, family "Lee, Sam" with
    // last name "Lee" gives just the Goes By name, while last name "Park" gives "Park, <Goes By>".
    if (comma >= 0 && familyName.left(comma).trimmed() == lastName.trimmed())
        return goesBy;
    return lastName + QStringLiteral(", ") + goesBy;
}

} // namespace qel::modules
