/*
 * Checks the date helpers against tables of cases. They turn a date into an SQL literal, into
 * display text with a four-digit year, into an age in whole years, and into the current year. The
 * display cases each set the default locale through a guard that puts the C locale back.
 */
#include "core/DateTexts.h"
#include "platform/text/ShortDate.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace qel::core;

namespace {

// Builds a local date-time whose hour and minute default to zero, so a case can name just a day or
// one moment within it.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Sets the default locale for one test and restores the C locale afterwards.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST(DateTexts, DateToSqlLiteralQuotesTheIsoDate)
{
    // An invalid date gives the bare NULL keyword, unquoted, so it can go straight into a
    // statement. A year below 1000 keeps its three digits, unpadded.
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

TEST(DateTexts, ShortDatesHaveAFourDigitYear)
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
    for (const auto& c : cases) {
        // The guard lives for one pass of the loop, so each case sees only its own locale.
        LocaleGuard guard(c.locale);
        EXPECT_EQ(DateToDisplayText(c.date), QLatin1String(c.display)) << c.display;
    }
    LocaleGuard guard(QLocale::c());
    // The lower-level short date of an invalid date is empty, while DateToDisplayText gives the
    // dashed placeholder instead.
    EXPECT_EQ(qel::text::shortDateText(QDate()), QString());
}

TEST(DateTexts, AgeInYearsCountsYearsOf365AndAQuarterDaysFromNow)
{
    // 3652 days falls short of 10 × 365.25 = 3652.5, so the first case is set at noon to make up
    // the half day. One minute earlier the age is still 9.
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

TEST(DateTexts, CurrentYear)
{
    EXPECT_EQ(CurrentYear(at(2009, 12, 31, 23, 59)), 2009);
    EXPECT_EQ(CurrentYearText(at(2010, 1, 1)), QStringLiteral("2010"));
    // With no argument the system's current date is used.
    EXPECT_EQ(CurrentYear(), QDate::currentDate().year());
}
