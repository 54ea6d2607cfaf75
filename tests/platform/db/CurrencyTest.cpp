/*
 * Tests Currency, a fixed-point amount whose raw value counts ten-thousandths of a unit, so "12"
 * parses to 120000. Each table-driven test feeds its cases through one entry point (parse,
 * fromRaw, division) and checks the raw value or the text that comes back. Arithmetic is checked
 * on raw integers, so sums of tenths stay exact.
 */
#include "platform/db/Currency.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

using qel::db::Currency;

namespace {

// A fifth decimal rounds half away from zero ("0.00005" is 1, "-0.00005" is -1, "0.00004" is 0).
// Parentheses and a sign after "$" both make the amount negative. Comma groups must be three
// digits, so "1,00" fails. Exponents, a second point and a value too large for the raw integer
// also fail.
TEST(Currency, ParsesTheFormsPeopleType)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> raw;
    } cases[] = {
        {"12", 120000},          {"12.5", 125000},        {"-1,234.5678", -12345678},
        {"$12.00", 120000},      {"(12.00)", -120000},    {" 3.10 ", 31000},
        {".05", 500},            {"0.00005", 1},          {"-0.00005", -1},
        {"0.00004", 0},          {"$-5", -50000},         {"1,00", std::nullopt},
        {"12,345,678.90", 123456789000}, {"abc", std::nullopt}, {"", std::nullopt},
        {"1.2.3", std::nullopt}, {"99999999999999999999", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = Currency::parse(QString::fromLatin1(c.text));
        // ASSERT rather than EXPECT, so a case that should fail to parse never reaches the
        // dereference below.
        ASSERT_EQ(parsed.has_value(), c.raw.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->raw(), *c.raw) << c.text;
        }
    }
}

// Raw 50 is 0.005, which shows as "0.01", while 49 shows as "0.00". The plain form keeps all four
// decimals but drops trailing zeros, down to "0" for zero.
TEST(Currency, FormatsTwoDecimalsRoundingHalfAwayFromZero)
{
    const struct {
        std::int64_t raw;
        const char* text;
        const char* grouped;
        const char* plain;
    } cases[] = {
        {0, "0.00", "0.00", "0"},
        {12345678, "1234.57", "1,234.57", "1234.5678"},
        {-5000, "-0.50", "-0.50", "-0.5"},
        {50, "0.01", "0.01", "0.005"},
        {-50, "-0.01", "-0.01", "-0.005"},
        {49, "0.00", "0.00", "0.0049"},
        {10000000000000, "1000000000.00", "1,000,000,000.00", "1000000000"},
    };
    for (const auto& c : cases) {
        const Currency v = Currency::fromRaw(c.raw);
        EXPECT_EQ(v.toString(), QLatin1String(c.text));
        EXPECT_EQ(v.toString(true), QLatin1String(c.grouped));
        EXPECT_EQ(v.toPlainString(), QLatin1String(c.plain));
    }
}

// Cases cover the sign of the American locale, which wraps negatives in parentheses. The German
// locale groups with dots, uses a decimal comma and puts the symbol after a no-break space; both
// still round to two decimals.
TEST(Currency, ShowsTheLocalesCurrencyFormatWithTwoDecimals)
{
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        std::int64_t raw;
        const QLocale& locale;
        QString text;
    } cases[] = {
        {12345678, american, QStringLiteral("$1,234.57")},
        {-5000, american, QStringLiteral("($0.50)")},
        {49, american, QStringLiteral("$0.00")},
        {50, american, QStringLiteral("$0.01")},
        {10000000000000, american, QStringLiteral("$1,000,000,000.00")},
        {12345678, german, QStringLiteral("1.234,57\u00a0\u20ac")},
        {-12345678, german, QStringLiteral("-1.234,57\u00a0\u20ac")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromRaw(c.raw).toCurrencyText(c.locale), c.text) << c.raw;
}

TEST(Currency, ArithmeticIsExact)
{
    // A default Currency starts at zero, so a thousand tenths must land exactly on 100 units.
    Currency sum;
    for (int i = 0; i < 1000; ++i)
        sum += *Currency::parse(QStringLiteral("0.10"));
    EXPECT_EQ(sum, Currency::fromUnits(100));
    EXPECT_EQ(*Currency::parse(QStringLiteral("0.1")) + *Currency::parse(QStringLiteral("0.2")),
              *Currency::parse(QStringLiteral("0.3")));
    EXPECT_EQ(Currency::fromCents(1999) * 3, Currency::fromCents(5997));
    EXPECT_EQ(-Currency::fromCents(5) - Currency::fromCents(5), Currency::fromCents(-10));
    // A yearly pledge paid weekly: rounded to the nearest ten-thousandth.
    EXPECT_EQ((Currency::fromUnits(1000) / 52).raw(), 192308);
    EXPECT_EQ((Currency::fromUnits(-1000) / 52).raw(), -192308);
    // 5/2 is 2.5, so it rounds away from zero to 3, and -5/2 mirrors it to -3.
    EXPECT_EQ((Currency::fromRaw(5) / 2).raw(), 3);
    EXPECT_EQ((Currency::fromRaw(-5) / 2).raw(), -3);
    EXPECT_LT(Currency::fromCents(-1), Currency());
    // Dividing by zero throws UsageError rather than returning a value.
    EXPECT_THROW(Currency::fromUnits(1) / 0, qel::db::UsageError);
}

// Each case checks both roundings of the same quotient. 10/4 is 2.5, which goes to the even 2
// under half-even but to 3 away from zero. 15/2 is 7.5, which gives 8 either way. Quotients that
// are not halves, such as 11/4 = 2.75, round to the nearest value under both rules.
TEST(Currency, DividingHalfEvenSendsHalvesToTheEvenNeighbour)
{
    const struct {
        std::int64_t raw, divisor, halfEven, awayFromZero;
    } cases[] = {
        {5, 2, 2, 3},   {15, 2, 8, 8},     {-5, 2, -2, -3}, {-15, 2, -8, -8}, {5, -2, -2, -3},
        {7, 2, 4, 4},   {6, 4, 2, 2},      {10, 4, 2, 3},   {11, 4, 3, 3},    {9, 4, 2, 2},
        {0, 7, 0, 0},   {10000000, 52, 192308, 192308},     {-10000000, 52, -192308, -192308},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::fromRaw(c.raw).dividedHalfEven(c.divisor).raw(), c.halfEven) << c.raw << "/" << c.divisor;
        EXPECT_EQ((Currency::fromRaw(c.raw) / c.divisor).raw(), c.awayFromZero) << c.raw << "/" << c.divisor;
    }
    EXPECT_THROW(Currency::fromUnits(1).dividedHalfEven(0), qel::db::UsageError);
}

} // namespace
