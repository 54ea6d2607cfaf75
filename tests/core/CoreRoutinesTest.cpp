/*
 * Table-driven checks of the date, school-grade, text and path helpers. Every moment is passed in
 * explicitly through at(), so the results do not depend on the clock; the one exception is the
 * no-argument CurrentYear call. Output that depends on the locale is checked under a LocaleGuard.
 */
#include "core/CoreRoutines.h"
#include "platform/text/ShortDate.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace qel::core;

namespace {

// Builds a local date-time; the hour and minute default to midnight.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Sets the default locale for one test and restores the C locale afterwards.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    // Resets to the C locale rather than to the locale in place before, so the code after a guard
    // always runs under C.
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

// An invalid date gives an unquoted NULL, and a year below 1000 is not padded to four digits.
TEST(CoreRoutines, DateToSqlLiteralQuotesTheIsoDate)
{
    const struct {
        QDate date;
        const char* literal;
    } cases[] = {
        {QDate(2009, 1, 5), "'2009-01-05'"},
        {QDate(2009, 3, 17), "'2009-03-17'"},
        {QDate(1999, 12, 31), "'1999-12-31'"},
        {QDate(987, 6, 7), "'987-06-07'"},
        {QDate(), "NULL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateToSqlLiteral(c.date), QLatin1String(c.literal)) << c.literal;
}

TEST(CoreRoutines, ShortDatesHaveAFourDigitYear)
{
    const struct {
        QLocale locale;
        QDate date;
        const char* display;
    } cases[] = {
        {QLocale::c(), QDate(2009, 3, 17), "3/17/2009"},
        {QLocale::c(), QDate(2009, 12, 25), "12/25/2009"},
        {QLocale(QLocale::English, QLocale::UnitedStates), QDate(2009, 1, 5), "1/5/2009"},
        {QLocale(QLocale::German, QLocale::Germany), QDate(2009, 1, 5), "05.01.2009"},
        {QLocale::c(), QDate(), "--/--/----"},
    };
    // The guard lives inside the loop, so each case resets to C before the next case sets its own
    // locale.
    for (const auto& c : cases) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(DateToDisplayText(c.date), QLatin1String(c.display)) << c.display;
    }
    // Keeps the C locale for this call; shortDateText gives an empty string for an invalid date,
    // where DateToDisplayText gives the dashed placeholder.
    LocaleGuard guard(QLocale::c());
    EXPECT_EQ(qel::text::shortDateText(QDate()), QString());
}

TEST(CoreRoutines, AgeInYearsCountsYearsOf365AndAQuarterDaysFromNow)
{
    // The birth dates fall at midnight. 3652 days plus half a day up to noon makes 3652.5 days,
    // exactly 10 years of 365.25 days, so one minute earlier gives 9.
    const QDateTime noon = at(2019, 3, 17, 12);
    const struct {
        QDate birth;
        QDateTime now;
        const char* age;
    } cases[] = {
        {noon.date().addDays(-3652), noon, "10"},               // exactly 10 x 365.25 days
        {noon.date().addDays(-3652), at(2019, 3, 17, 11, 59), "9"},  // a minute short
        {QDate(2019, 3, 16), noon, "0"},
        {QDate(1909, 3, 18), noon, "109"},
        {QDate(), noon, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgeInYears(c.birth, c.now), QLatin1String(c.age)) << c.birth.toString().toStdString();
}

TEST(CoreRoutines, CurrentYear)
{
    // The year is read from the moment given, so the last minute of 2009 still gives 2009.
    EXPECT_EQ(CurrentYear(at(2009, 12, 31, 23, 59)), 2009);
    EXPECT_EQ(CurrentYearText(at(2010, 1, 1)), QStringLiteral("2010"));
    EXPECT_EQ(CurrentYear(), QDate::currentDate().year());
}

// Each grade's years to graduation, one more from 1 June on, in years of 365.25 days; the grade the
// date gives back is the grade typed ("Pre-K" for "P").
TEST(CoreRoutines, GraduationFromGradeCoversEveryGradeAndTheTurnOfTheSchoolYear)
{
    struct Case {
        const char* grade;
        int years;
        const char* level;
    };
    const Case cases[] = {
        {"P", 9, "Elementary"}, {"K", 8, "Elementary"}, {"1", 7, "Elementary"},  {"2", 6, "Elementary"},
        {"3", 5, "Elementary"}, {"4", 4, "Elementary"}, {"5", 3, "Elementary"},  {"6", 2, "Elementary"},
        {"7", 1, "Elementary"}, {"8", 0, "Elementary"}, {"9", 3, "High School"}, {"10", 2, "High School"},
        {"11", 1, "High School"}, {"12", 0, "High School"},
    };
    // Each expected graduation date is 1 June 2009 plus years times 365.25 days, truncated to
    // whole days.
    const QDate juneFirst(2009, 6, 1);
    for (const Case& c : cases) {
        for (const QDateTime& now : {at(2009, 3, 15, 10), at(2009, 7, 15, 10)}) {
            // From 1 June one more year is counted: grade 8 gives 0 years in March and 1 in July.
            const int years = c.years + (now.date() >= juneFirst ? 1 : 0);
            const auto derived = GraduationFromGrade(QLatin1String(c.grade), now);
            ASSERT_TRUE(derived) << c.grade;
            // Grade 10 in July counts 3 years, 1095.75 days truncated to 1095, and the leap day in
            // 2012 brings that to 31 May 2012; in March it counts 730 days, which is 1 June 2011.
            EXPECT_EQ(derived->graduationDate, juneFirst.addDays(qint64(years * 365.25))) << c.grade;
            EXPECT_EQ(derived->level, QLatin1String(c.level)) << c.grade;
            // The derived level and date, read back at the same moment, must give the grade typed,
            // with "P" shown as "Pre-K".
            const QString back = QLatin1String(c.grade) == QLatin1String("P") ? QStringLiteral("Pre-K")
                                                                                : QLatin1String(c.grade);
            EXPECT_EQ(SchoolGradeText(derived->level, derived->graduationDate, now), back) << c.grade;
        }
    }
    // The Part's examples: grade 10 on 15 March is 730.5 days on, on 15 July three years' worth.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("10"), at(2009, 3, 15))->graduationDate, QDate(2011, 6, 1));
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("10"), at(2009, 7, 15))->graduationDate, QDate(2012, 5, 31));
    EXPECT_EQ(GraduationFromGrade(QStringLiteral("8"), at(2009, 3, 15))->graduationDate, juneFirst);
    // Surrounding blanks and a lower-case letter are accepted.
    EXPECT_EQ(GraduationFromGrade(QStringLiteral(" k "), at(2009, 3, 15))->level, QStringLiteral("Elementary"));
    // Each of these gives an empty result; "Pre-K" is only ever output, never accepted as input.
    for (const char* other : {"", "13", "0", "Pre-K", "1.", "K1", "PK"})
        EXPECT_FALSE(GraduationFromGrade(QLatin1String(other), at(2009, 3, 15))) << other;
}

// With graduation in June 2012 and the date in March 2009, three years remain, so Elementary gives
// grade 8 minus 3, which is 5; the grade goes up at midnight on 1 June. The level name must match
// exactly, other names give an empty string, and a High School value can be negative.
TEST(CoreRoutines, SchoolGradeTextFollowsTheSchoolYearTurningOnJuneFirst)
{
    const QDate grad2012(2012, 6, 1);
    const struct {
        const char* type;
        QDate graduation;
        QDateTime now;
        const char* grade;
    } cases[] = {
        {"Elementary", grad2012, at(2009, 3, 10), "5"},
        {"Elementary", grad2012, at(2009, 7, 10), "6"},
        {"Elementary", grad2012, at(2009, 5, 31, 23, 59), "5"},
        {"Elementary", grad2012, at(2009, 6, 1), "6"},
        {"Elementary", QDate(2018, 6, 1), at(2009, 3, 10), "Pre-K"},
        {"Elementary", QDate(2017, 6, 1), at(2009, 3, 10), "K"},
        {"Elementary", QDate(2009, 6, 1), at(2009, 3, 10), "8"},
        {"Elementary", QDate(2019, 6, 1), at(2009, 3, 10), ""},  // not yet at school
        {"Elementary", grad2012, at(2012, 6, 1), "Graduated"},   // on the graduation day
        {"High School", QDate(2008, 6, 1), at(2009, 3, 10), "Graduated"},
        {"High School", QDate(2010, 6, 1), at(2009, 3, 10), "11"},
        {"High School", QDate(2025, 6, 1), at(2009, 3, 10), "-4"},  // any value is shown
        {"high school", QDate(2010, 6, 1), at(2009, 3, 10), ""},
        {"College", QDate(2010, 6, 1), at(2009, 3, 10), ""},
        {"", QDate(2010, 6, 1), at(2009, 3, 10), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SchoolGradeText(QLatin1String(c.type), c.graduation, c.now), QLatin1String(c.grade))
            << c.type << " " << c.graduation.toString().toStdString() << " at "
            << c.now.toString().toStdString();
}

// A table of function pointers lets one loop cover three routines; only the first '&' is doubled,
// and only one leading blank is dropped.
TEST(CoreRoutines, TextCleanUp)
{
    using Routine = QString (*)(const QString&);
    const struct {
        Routine routine;
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {DoubleFirstAmpersand, "DoubleFirstAmpersand", "Tom & Mary & Sue", "Tom && Mary & Sue"},
        {DoubleFirstAmpersand, "DoubleFirstAmpersand", "&Save", "&&Save"},
        {DoubleFirstAmpersand, "DoubleFirstAmpersand", "No ampersand", "No ampersand"},
        {DropLeadingBlank, "DropLeadingBlank", "  Two blanks", " Two blanks"},
        {DropLeadingBlank, "DropLeadingBlank", " One", "One"},
        {DropLeadingBlank, "DropLeadingBlank", "None ", "None "},
        {DropLeadingBlank, "DropLeadingBlank", "", ""},
        {RemoveApostrophes, "RemoveApostrophes", "O'Neil-D'Arcy", "ONeil-DArcy"},
        {RemoveApostrophes, "RemoveApostrophes", "''", ""},
        {RemoveApostrophes, "RemoveApostrophes", "Smith", "Smith"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.routine(QLatin1String(c.in)), QLatin1String(c.out)) << c.name << "(" << c.in << ")";
}

// An existing closing separator of either kind is kept as it is, and an empty folder gives the
// bare file name.
TEST(CoreRoutines, PathsEndInOneSeparator)
{
    const struct {
        const char* path;
        const char* withSeparator;
        const char* file;
    } cases[] = {
        {"/home/church/data", "/home/church/data/", "/home/church/data/QELPreferences.ZRV"},
        {"/home/church/data/", "/home/church/data/", "/home/church/data/QELPreferences.ZRV"},
        {"C:\\QEL\\", "C:\\QEL\\", "C:\\QEL\\QELPreferences.ZRV"},
        {"/", "/", "/QELPreferences.ZRV"},
        {"", "", "QELPreferences.ZRV"},  // no folder: the name alone, never the root
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddTrailingBackslash(QLatin1String(c.path)), QLatin1String(c.withSeparator)) << c.path;
        EXPECT_EQ(FileInFolder(QLatin1String(c.path), QStringLiteral("QELPreferences.ZRV")),
                  QLatin1String(c.file))
            << c.path;
    }
}
