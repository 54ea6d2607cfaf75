/*
 * Checks the grade arithmetic of the school module, then runs its selection statements and
 * printouts against the fixture congregation on every database backend. The first two tests call
 * the grade, name and shading helpers directly with fixed days. The selection tests build a
 * statement from SchoolChoices and run it, reading back names in the order the SQL returns them.
 * The printout tests draw onto a report canvas and compare a text dump of the document with stored
 * golden files. Both fixtures pin the choices' clock to the fixture day, so dates and graduates
 * depend only on 15 March 2026.
 */
#include "SchoolSet.h"

#include "modules/school/SchoolPrintouts.h"
#include "modules/school/SchoolSelection.h"
#include "core/SchoolGrades.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "support/GoldenFile.h"

#include <QSqlQuery>

using namespace qel::core;
using namespace qel::modules;

namespace {

// Fixes the time at 9:00 so that only the date changes the result.
QDateTime at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(9, 0));
}

// Each call returns an optional carrying the graduation date and the school level, and an empty
// optional when the grade is not in the table.
TEST(SchoolGradesTest, GraduationDatesOfTheGrades)
{
    // 1 June + (years left + offset) x 365.25 days, the date part.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("3"), at(2009, 3, 15))->graduationDate, QDate(2014, 6, 1));
    // In August the quarter days leave the date on 31 May instead of 1 June, so dates saved in
    // different school years can differ by one day.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("10"), at(2009, 8, 10))->graduationDate, QDate(2012, 5, 31));
    // 31 May is still in the 2008–09 school year, so grade 12 graduates on 1 June 2009; from 1
    // June the next school year begins and the date moves to 2010.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("12"), at(2009, 5, 31))->graduationDate, QDate(2009, 6, 1));
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("12"), at(2009, 6, 1))->graduationDate, QDate(2010, 6, 1));
    // Leap years: the quarter days add up across 29 February.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("11"), at(2027, 9, 1))->graduationDate, QDate(2029, 5, 31));
    // Preschool counted from a leap day still lands on 1 June.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("P"), at(2024, 2, 29))->graduationDate, QDate(2033, 6, 1));
    // The level: "1" is Elementary and "10" High School, though "1" is in "10".
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("1"), at(2009, 3, 15))->level, QStringLiteral("Elementary"));
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("10"), at(2009, 3, 15))->level, QStringLiteral("High School"));
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("k"), at(2009, 3, 15))->level, QStringLiteral("Elementary"));
    // Prekindergarten, grades above 12, zero, punctuation and the empty string all fall outside
    // the table.
    for (const char* outside : {"PK", "13", "0", ".", ""})
        EXPECT_FALSE(GraduationFromGrade(QString::fromLatin1(outside), at(2009, 3, 15))) << outside;
    // The grade indexes of "Select grades" give the same dates.
    EXPECT_EQ(GraduationDateOfGradeIndex(4, at(2009, 3, 15)), QDate(2014, 6, 1));
    EXPECT_EQ(GraduationDateOfGradeIndex(11, at(2009, 8, 10)), QDate(2012, 5, 31));
    EXPECT_EQ(GraduationDateOfGradeIndex(0, at(2009, 3, 15)), GraduationFromGrade(QStringLiteral("P"), at(2009, 3, 15))->graduationDate);
}

// The family listing shows only the first name when the family name begins with "Smith," and the
// child's last name is Smith. A child with another last name, or a family name without the comma,
// gets "Last, First".
TEST(SchoolGradesTest, ChildNamesAndShading)
{
    EXPECT_EQ(FamilyListingChildName(QStringLiteral("Smith, John and Mary"), QStringLiteral("Smith"), QStringLiteral("Anna")),
              QStringLiteral("Anna"));
    EXPECT_EQ(FamilyListingChildName(QStringLiteral("Smith, John and Mary"), QStringLiteral("Jones"), QStringLiteral("Cara")),
              QStringLiteral("Jones, Cara"));
    EXPECT_EQ(FamilyListingChildName(QStringLiteral("Smith"), QStringLiteral("Smith"), QStringLiteral("Anna")),
              QStringLiteral("Smith, Anna"));
    // Draws six rows and marks each one the shading object says to shade. Interval n shades the
    // first row of every n rows, and an interval of 0 shades none.
    const auto pattern = [](int interval) {
        RowShading shading(interval);
        QString marks;
        for (int i = 0; i < 6; ++i)
            marks += shading.next() ? QLatin1Char('#') : QLatin1Char('.');
        return marks;
    };
    EXPECT_EQ(pattern(2), QStringLiteral("#.#.#."));
    EXPECT_EQ(pattern(1), QStringLiteral("######"));
    EXPECT_EQ(pattern(3), QStringLiteral("#..#.."));
    EXPECT_EQ(pattern(0), QStringLiteral("......"));
}

class SchoolSelectionTest : public SchoolSetTest {
protected:
    // "(none)" means no statement could be built, which is not the same as a statement that finds
    // nothing. The family form reads column 1 and the child forms read column 3.
    QStringList selected(SchoolChoices choices)
    {
        choices.now = Now;
        const auto statement = SchoolSelectionStatement(choices);
        if (!statement)
            return {QStringLiteral("(none)")};
        QSqlQuery rows = db.exec(statement->sql, statement->values);
        QStringList names;
        while (rows.next())
            names << rows.value(choices.form == ofFamily ? 1 : 3).toString();
        return names;
    }
};

// Tom has no ChildRegistry row, so only the "not marked" choice selects him. Cara's 1 June 2026
// date falls in the school year of 15 March 2026, which makes her a high school graduate. Anna
// graduates in 2029, so there are no elementary graduates.
TEST_P(SchoolSelectionTest, EachChildrenChoiceSelectsItsChildren)
{
    const struct {
        ChildrenChoice choice;
        QStringList grades;
        QStringList names;
    } cases[] = {
        {ccAll, {}, {"Tom", "Cara", "Anna", "Ben"}}, // Independent minors are children too
        {ccMarked, {}, {"Cara", "Anna", "Ben"}},
        {ccNotMarked, {}, {"Tom"}},
        {ccElementary, {}, {"Anna"}},
        {ccHighSchool, {}, {"Cara", "Ben"}},
        {ccHighSchoolGraduates, {}, {"Cara"}}, // graduates on 1 June of this year
        {ccElementaryGraduates, {}, {}},
    };
    for (const auto& c : cases) {
        SchoolChoices choices;
        choices.children = c.choice;
        EXPECT_EQ(selected(choices), c.names) << int(c.choice);
    }
    // With the school filter only Ben and Cara remain. Sorting by grade puts Ben (31 May 2029)
    // before Cara (1 June 2026).
    SchoolChoices school;
    school.children = ccMarked;
    school.school = QStringLiteral("St. Mary's High");
    school.sort = soSchoolGrade;
    EXPECT_EQ(selected(school), (QStringList{"Ben", "Cara"})); // later graduation first
    // Only Anna has the Grace affiliation, and she is at Lincoln Elementary, so adding the
    // affiliation to the school filter leaves no one.
    school.affiliation = QStringLiteral("Grace");
    EXPECT_EQ(selected(school), QStringList());
    school.school.clear();
    EXPECT_EQ(selected(school), QStringList{"Anna"});
}

// Grades match a graduation date computed on any day of the school year, and several grades are
// alternatives; no grade ticked selects nothing.
TEST_P(SchoolSelectionTest, SpecificGradesMatchDatesSavedInOtherSchoolYears)
{
    // Saved as grade 4 last school year (on 10 August 2024), grade 5 now: one day off this year's date.
    const QDate lastYear = GraduationFromGrade(QStringLiteral("4"), at(2024, 8, 10))->graduationDate;
    // The date saved last year is not exactly the date grade 5 gives today, yet the selection
    // below still finds Anna.
    EXPECT_NE(lastYear, GraduationDateOfGradeIndex(6, Now));
    db.exec(QStringLiteral("UPDATE \"ChildRegistry\" SET \"Graduation Date\" = ? WHERE \"Indiv ID Num\" = ?"),
            {lastYear.toString(Qt::ISODate), anna});
    SchoolChoices choices;
    choices.children = ccSpecificGrade;
    choices.grades = {6}; // grade 5
    EXPECT_EQ(selected(choices), QStringList{"Anna"});
    // Ticked grades are alternatives, so two grades select the children of either one.
    choices.grades = {6, 10}; // grade 5 or grade 9
    EXPECT_EQ(selected(choices), (QStringList{"Anna", "Ben"}));
    // Index 13 is grade 12, which holds Cara's 1 June 2026 date.
    choices.grades = {13};
    EXPECT_EQ(selected(choices), QStringList{"Cara"});
    choices.grades = {};
    EXPECT_EQ(selected(choices), QStringList{"(none)"});
}

// The family form lists both families. Naming a school joins the registry, which drops the
// Andersons because Tom has no registry row.
TEST_P(SchoolSelectionTest, TheFamilyListingJoinsTheRegistryWhenNamed)
{
    SchoolChoices choices;
    choices.form = ofFamily;
    EXPECT_EQ(selected(choices), (QStringList{"Anderson", "Smith, John and Mary"}));
    choices.children = ccHighSchool;
    choices.school = QStringLiteral("St. Mary's High");
    EXPECT_EQ(selected(choices), QStringList{"Smith, John and Mary"});
}

class SchoolPrintoutsTest : public SchoolSetTest {
protected:
    // Prints one output form with the given children choice and shading interval. It keeps the
    // number of entries printed and the page count, and returns the dump for the golden
    // comparison.
    QString print(OutputForm form, ChildrenChoice children = ccAll, int shade = 1)
    {
        SchoolChoices choices;
        choices.form = form;
        choices.children = children;
        choices.now = Now;
        SchoolPrintSettings settings;
        settings.headline = QStringLiteral("Sunday School 2026");
        settings.shadeInterval = shade;
        settings.shadePercent = 10;
        qel::report::ReportCanvas canvas(page(form));
        printed = PrintSchoolInformation(canvas, db, choices, settings);
        pages = int(canvas.document().pages().size());
        return qel::report::dumpDocument(canvas.document());
    }
    // The address and family forms need the wider landscape page; every other form keeps the
    // default setup.
    static qel::report::PageSetup page(OutputForm form)
    {
        qel::report::PageSetup setup;
        if (form == ofChildWithAddress || form == ofFamily)
            setup.orientation = qel::report::Orientation::Landscape;
        return setup;
    }
    int printed = 0;
    int pages = 0;
};

TEST_P(SchoolPrintoutsTest, ChildListingWithAddress)
{
    const QString dump = print(ofChildWithAddress);
    // All four children, Tom included, are printed.
    EXPECT_EQ(printed, 4);
    qel::test::expectGolden(QStringLiteral("modules/school/golden/ChildListingAddress.txt"), dump);
}

TEST_P(SchoolPrintoutsTest, ChildListingWithPhone)
{
    // "Marked" leaves the three registered children, and an interval of 2 shades every second row.
    const QString dump = print(ofChildWithPhone, ccMarked, 2);
    EXPECT_EQ(printed, 3);
    qel::test::expectGolden(QStringLiteral("modules/school/golden/ChildListingPhone.txt"), dump);
}

TEST_P(SchoolPrintoutsTest, FamilyListingPutsChildrenBesideTheFamily)
{
    const QString dump = print(ofFamily);
    // One entry per family: the Andersons and the Smiths.
    EXPECT_EQ(printed, 2);
    EXPECT_TRUE(dump.contains(QStringLiteral("Jones, Cara"))) << "the independent minor is listed";
    qel::test::expectGolden(QStringLiteral("modules/school/golden/FamilyListing.txt"), dump);
}

TEST_P(SchoolPrintoutsTest, LabelsTwoUp)
{
    const QString dump = print(ofLabels2Up);
    EXPECT_EQ(printed, 4);
    qel::test::expectGolden(QStringLiteral("modules/school/golden/Labels2Up.txt"), dump);
}

// The 27 added children plus the fixture's four make 31 labels, so the three-up sheet holds 30 and
// the thirty-first goes onto a second page.
TEST_P(SchoolPrintoutsTest, LabelsThreeUpPutTheThirtyFirstOnANewPage)
{
    for (int i = 1; i <= 27; ++i)
        child(QStringLiteral("Smith"), QStringLiteral("Kid%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Minor Child"),
              QStringLiteral("2015-01-01"));
    const QString dump = print(ofLabels3Up);
    EXPECT_EQ(printed, 31);
    EXPECT_EQ(pages, 2);
    qel::test::expectGolden(QStringLiteral("modules/school/golden/Labels3Up.txt"), dump);
}

// Instantiates both parameterised suites once per database backend.
QEL_ON_EVERY_BACKEND(SchoolSelectionTest);
QEL_ON_EVERY_BACKEND(SchoolPrintoutsTest);

} // namespace
