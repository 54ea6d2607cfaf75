#include "core/PhoneNumbers.h"

#include <gtest/gtest.h>

using namespace qel::core;

// A domestic number written in any usual way is kept in one form, also when an extension or a note
// follows it, which stays as typed; anything else is kept as typed, never cut and never read as a
// domestic number.
TEST(PhoneNumbers, ADomesticNumberTakesTheProgramsFormAndAnyOtherIsKeptWhole)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"(217) 555-1234", "217-555-1234"},
        {"217.555.1234", "217-555-1234"},
        {"2175551234", "217-555-1234"},
        {"217 555 1234", "217-555-1234"},
        {"217-5551234", "217-555-1234"},
        {"1-217-555-1234", "217-555-1234"},
        {"  217-555-1234 ", "217-555-1234"},
        {"555-1234", "555-1234"},
        {"5551234", "5551234"},
        {"+44 20 7946 0958", "+44 20 7946 0958"},
        {"+1 416 555 0199", "+1 416 555 0199"},
        {"+12175551234", "+12175551234"},
        {"020 7946 0958", "020 7946 0958"},
        {"217-555-1234 x12", "217-555-1234 x12"},
        {"(217) 555-1234 ext. 12", "217-555-1234 ext. 12"},
        {"1 (217) 555-1234x12", "217-555-1234x12"},
        {"217.555.1234 - ask for Ruth", "217-555-1234 - ask for Ruth"},
        {"217-555-12345", "217-555-12345"},
        {"2-1755-51234 ext", "217-555-1234 ext"},
        {"555-1234 ext. 12", "555-1234 ext. 12"},
        {"(217) 555-12345 ext. 1", "(217) 555-12345 ext. 1"},
        {"+1 217 555 1234 ext. 12", "+1 217 555 1234 ext. 12"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(StoredPhoneForm(QLatin1String(c.typed)), QLatin1String(c.stored));
    }
    EXPECT_EQ(DomesticPhoneDigits(QStringLiteral("(217) 555-1234")), QStringLiteral("2175551234"));
    EXPECT_EQ(DomesticPhoneDigits(QStringLiteral("+1 217 555 1234")), std::nullopt);
}

// What is typed so far may still end as a domestic number only while it holds no more digits than
// one has and nothing but the usual punctuation.
TEST(PhoneNumbers, ANumberBeingTypedMayStillBecomeDomestic)
{
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"(217) 555-12", true},
        {"(217) 555-1234", true},
        {"1 (217) 555-1234", true},
        {"217-555-12345", false},
        {"020 7946 0958", false},
        {"+1 416", false},
        {"217-555-1234 x", false},
    };
    for (const auto& [typed, may] : cases)
        EXPECT_EQ(MayBecomeDomesticPhone(QLatin1String(typed)), may) << typed;
}
