// The one inch entry: what it takes and shows under a comma-decimal and a point-decimal language,
// its limits, a value put in kept exactly, and a bad entry put back where the use asks for it.
#include "platform/ui/InchEdit.h"

#include "support/WorkstationLocale.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using qel::ui::InchEdit;
using qel::ui::InchLimits;

namespace {

// Runs with a locale name so parsing and display are checked under comma-decimal and point-decimal
// languages.
class InchEntry : public ::testing::TestWithParam<const char*> {};

TEST_P(InchEntry, TakesPointAndCommaAlikeAndShowsAPoint)
{
    // The language is held for the whole test body.
    const qel::test::WorkstationLocale language(GetParam());
    // Point and comma decimals, surrounding blanks, a trailing point and a sign are accepted.
    // Group separators, a second comma, exponents, hex, "inf", a lone sign or point, and inner
    // blanks give no value.
    const struct {
        const char* typed;
        std::optional<double> taken;
    } cases[] = {
        {"0.5", 0.5},   {".5", 0.5},      {"0,5", 0.5},     {",5", 0.5},      {" 1 ", 1.0},     {"2.", 2.0},
        {"2.215", 2.215}, {"-0.05", -0.05}, {"+0,25", 0.25}, {"", std::nullopt}, {"1/2", std::nullopt},
        {"1.000,5", std::nullopt}, {"1,5,", std::nullopt}, {"1e2", std::nullopt}, {"0x1", std::nullopt},
        {"inf", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"1 5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qel::ui::ParseInches(QString::fromLatin1(c.typed)), c.taken) << c.typed;

    // InchesText shows at least shownDecimals places and up to decimals. For example, 2.215 with
    // (3, 2) keeps "2.215" and 1.5 with (4, 2) pads to "1.50". A value that rounds to zero, such
    // as -0.001 at 2 places, shows no minus sign.
    const struct {
        double inches;
        int decimals;
        int shownDecimals;
        const char* shown;
    } shown[] = {{0.5, 2, 2, "0.50"},    {2.0, 2, 2, "2.00"},    {2.215, 3, 2, "2.215"}, {0.05, 3, 2, "0.05"},
                 {-0.05, 3, 2, "-0.05"}, {0.125, 3, 2, "0.125"}, {1.5, 4, 2, "1.50"},    {-0.001, 2, 2, "0.00"},
                 {0.5, 4, 0, "0.5"},     {7.0, 4, 0, "7"},       {-0.0001, 3, 0, "0"},   {0.3, 3, 0, "0.3"}};
    for (const auto& c : shown)
        EXPECT_EQ(qel::ui::InchesText(c.inches, c.decimals, c.shownDecimals), QString::fromLatin1(c.shown)) << c.inches;

    // What the box showed is taken back as it is.
    InchEdit edit(InchLimits{0.0, 9.99, 2});
    // A box limited to 0 to 9.99 at 2 places shows 0.5 as "0.50", and inches() gives the value
    // set.
    edit.setInches(0.5);
    EXPECT_EQ(edit.text(), QStringLiteral("0.50"));
    EXPECT_EQ(edit.inches(), 0.5);
    // Each spelling reads back as 0.5 under every language.
    for (const char* typed : {"0.5", "0,5", ".5"}) {
        edit.setText(QString::fromLatin1(typed));
        EXPECT_EQ(edit.inches(), 0.5) << typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InchEntry, ::testing::Values("de_DE", "en_US", "fr_FR"));

TEST(InchEditTest, EachUseHasItsLimitsAndAValuePutInComesBackExactly)
{
    InchEdit margin(InchLimits{0.0, 9.99, 2});
    const struct {
        const char* typed;
        std::optional<double> taken;
    } cases[] = {{"9.99", 9.99}, {"10", std::nullopt}, {"-0.01", std::nullopt}, {"0.125", 0.13}, {"0.004", 0.0}};
    for (const auto& c : cases) {
        margin.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(margin.inches(), c.taken) << c.typed;
    }
    // With 3 places, a negative comma decimal keeps all three.
    InchEdit offset(InchLimits{-9.99, 9.99, 3});
    offset.setText(QStringLiteral("-0,125"));
    EXPECT_EQ(offset.inches(), -0.125);

    // A stored value with more places than the box shows is saved back unchanged while untouched.
    margin.setInches(0.123456);
    EXPECT_EQ(margin.text(), QStringLiteral("0.12"));
    // The shown text is rounded to 0.12, but while it is untouched inches() still returns the full
    // stored value.
    EXPECT_EQ(margin.inches(), 0.123456);
    margin.setText(QStringLiteral("0.123"));
    // Once the user types, the entry is rounded to the box's 2 places.
    EXPECT_EQ(margin.inches(), 0.12);
}

TEST(InchEditTest, ABadEntryStaysForTheWindowOrIsPutBack)
{
    InchEdit told(InchLimits{});
    told.setInches(0.75);
    // With the default mode a bad entry stays in the box after editingFinished, and inches() gives
    // no value.
    told.setText(QStringLiteral("wide"));
    emit told.editingFinished();
    EXPECT_EQ(told.text(), QStringLiteral("wide"));
    EXPECT_EQ(told.inches(), std::nullopt);
    // value() still holds the last good value, 0.75.
    EXPECT_EQ(told.value(), 0.75);

    InchEdit box(InchLimits{}, nullptr, InchEdit::BadEntry::PutBack);
    box.setInches(0.75);
    // In PutBack mode, "12" is refused under the default limits and the box text goes back to the
    // last good value.
    box.setText(QStringLiteral("12"));
    emit box.editingFinished();
    EXPECT_EQ(box.text(), QStringLiteral("0.75"));
    // An accepted comma entry is rewritten with a point and two places.
    box.setText(QStringLiteral("1,5"));
    emit box.editingFinished();
    EXPECT_EQ(box.text(), QStringLiteral("1.50"));
    EXPECT_EQ(box.inches(), 1.5);
}

} // namespace
