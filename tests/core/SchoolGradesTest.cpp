/*
 * Checks the conversion between a school grade and a graduation date, in both directions.
 * GraduationFromGrade turns a grade typed as P, K or 1 to 12 into a level and a graduation date
 * counted in years of 365.25 days from 1 June. SchoolGradeText turns a level and a graduation date
 * back into the grade shown at a given moment. The school year turns on 1 June, so each grade is
 * tried on both sides of that day, and the round trip must give back the grade typed.
 */
#include "core/SchoolGrades.h"

#include <gtest/gtest.h>

using namespace qel::core;

namespace {

// Builds a local date-time whose hour defaults to midnight, so cases can sit exactly on the 1 June
// boundary.
QDateTime schoolTime(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

// Each grade's years to graduation, one more from 1 June on, in years of 365.25 days; the grade the
// date gives back is the grade typed ("Pre-K" for "P").
TEST(SchoolGrades, GraduationFromGradeCoversEveryGradeAndTheTurnOfTheSchoolYear)
{
    struct Case {
        const char* grade;
        int years;
        const char* level;
    };
    // Elementary runs to grade 8 and High School from 9 to 12, each counting down to its own
    // graduation, so grades 8 and 12 both have 0 years left.
    const Case cases[] = {
        {"P", 9, "Elementary"}, {"K", 8, "Elementary"}, {"1", 7, "Elementary"},  {"2", 6, "Elementary"},
        {"3", 5, "Elementary"}, {"4", 4, "Elementary"}, {"5", 3, "Elementary"},  {"6", 2, "Elementary"},
        {"7", 1, "Elementary"}, {"8", 0, "Elementary"}, {"9", 3, "High School"}, {"10", 2, "High School"},
        {"11", 1, "High School"}, {"12", 0, "High School"},
    };
    const QDate juneFirst(2009, 6, 1);
    for (const Case& c : cases) {
        for (const QDateTime& now : {schoolTime(2009, 3, 15, 10), schoolTime(2009, 7, 15, 10)}) {
            // From 1 June the same grade belongs to the next school year, so its graduation is one
            // year further away.
            const int years = c.years + (now.date() >= juneFirst ? 1 : 0);
            const auto derived = GraduationFromGrade(QLatin1String(c.grade), now);
            ASSERT_TRUE(derived) << c.grade;
            // Years become days truncated to whole days: 2 years is 730.5 days, cut to 730, and 3
            // years is 1095.75 days, cut to 1095.
            EXPECT_EQ(derived->graduationDate, juneFirst.addDays(qint64(years * 365.25))) << c.grade;
            EXPECT_EQ(derived->level, QLatin1String(c.level)) << c.grade;
            const QString back = QLatin1String(c.grade) == QLatin1String("P") ? QStringLiteral("Pre-K")
                                                                                : QLatin1String(c.grade);
            EXPECT_EQ(SchoolGradeText(derived->level, derived->graduationDate, now), back) << c.grade;
        }
    }
    // The Part's examples: grade 10 on 15 March is 730.5 days on, on 15 July three years' worth.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("10"), schoolTime(2009, 3, 15))->graduationDate, QDate(2011, 6, 1));
    // The three years include a leap day, so 1095 days end one day before 1 June.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("10"), schoolTime(2009, 7, 15))->graduationDate, QDate(2012, 5, 31));
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("8"), schoolTime(2009, 3, 15))->graduationDate, juneFirst);
    // Blanks around the grade are dropped and a letter's case is ignored.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral(" k "), schoolTime(2009, 3, 15))->level, QStringLiteral("Elementary"));
    // Only the exact codes are read as grades. The spelled-out Pre-K that SchoolGradeText shows is
    // refused as input, and so are 0, 13 and any code with extra characters.
    for (const char* other : {"", "13", "0", "Pre-K", "1.", "K1", "PK"})
        EXPECT_FALSE(GraduationFromGrade(QLatin1String(other), schoolTime(2009, 3, 15))) << other;
}

TEST(SchoolGrades, SchoolGradeTextFollowsTheSchoolYearTurningOnJuneFirst)
{
    const QDate grad2012(2012, 6, 1);
    // The grade follows from the years left until graduation at the given moment, with the turn
    // exactly at midnight starting 1 June. A graduation date reached shows Graduated, an
    // Elementary date too far off shows nothing, and the level name must match in case.
    const struct {
        const char* type;
        QDate graduation;
        QDateTime now;
        const char* grade;
    } cases[] = {
        {"Elementary", grad2012, schoolTime(2009, 3, 10), "5"},
        {"Elementary", grad2012, schoolTime(2009, 7, 10), "6"},
        {"Elementary", grad2012, schoolTime(2009, 5, 31, 23, 59), "5"},
        {"Elementary", grad2012, schoolTime(2009, 6, 1), "6"},
        {"Elementary", QDate(2018, 6, 1), schoolTime(2009, 3, 10), "Pre-K"},
        {"Elementary", QDate(2017, 6, 1), schoolTime(2009, 3, 10), "K"},
        {"Elementary", QDate(2009, 6, 1), schoolTime(2009, 3, 10), "8"},
        {"Elementary", QDate(2019, 6, 1), schoolTime(2009, 3, 10), ""},  // not yet at school
        {"Elementary", grad2012, schoolTime(2012, 6, 1), "Graduated"},   // on the graduation day
        {"High School", QDate(2008, 6, 1), schoolTime(2009, 3, 10), "Graduated"},
        {"High School", QDate(2010, 6, 1), schoolTime(2009, 3, 10), "11"},
        {"High School", QDate(2025, 6, 1), schoolTime(2009, 3, 10), "-4"},  // any value is shown
        {"high school", QDate(2010, 6, 1), schoolTime(2009, 3, 10), ""},
        {"College", QDate(2010, 6, 1), schoolTime(2009, 3, 10), ""},
        {"", QDate(2010, 6, 1), schoolTime(2009, 3, 10), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SchoolGradeText(QLatin1String(c.type), c.graduation, c.now), QLatin1String(c.grade))
            << c.type << " " << c.graduation.toString().toStdString() << " at "
            << c.now.toString().toStdString();
}
