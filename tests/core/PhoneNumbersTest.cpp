#include "core/PhoneNumbers.h"

#include <gtest/gtest.h>

using namespace qel::core;

// A domestic number written in any usual way is kept in one form, also when an extension or a note
// follows it, which stays as typed; anything else is kept as typed, never cut and never read as a
// domestic number: a number abroad that happens to have ten digits is never made to look like one
// ("020 7946 095" is not "020-794-6095"). Only a domestic number's digits, beginning and grouping
// take the program's form.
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
        {"2-1755-51234 ext", "2-1755-51234 ext"},
        {"555-1234 ext. 12", "555-1234 ext. 12"},
        {"(217) 555-12345 ext. 1", "(217) 555-12345 ext. 1"},
        {"+1 217 555 1234 ext. 12", "+1 217 555 1234 ext. 12"},
        {"", ""},
        // domestic, typed the usual ways
        {"(217)555-1234", "217-555-1234"},
        {"217555-1234", "217-555-1234"},
        {"1 217 555 1234", "217-555-1234"},
        {"1(217)555.1234", "217-555-1234"},
        // a local number of seven digits has no area code to give it
        {"555-1234", "555-1234"},
        {"555 1234", "555 1234"},
        // ten digits that are no domestic number: an area code or exchange beginning with 0 or 1
        {"(117) 555-1234", "(117) 555-1234"},
        {"1175551234", "1175551234"},
        {"217-155-1234", "217-155-1234"},
        // ten digits grouped as no domestic number is
        {"217 5551 234", "217 5551 234"},
        // United Kingdom
        {"020 7946 095", "020 7946 095"},
        {"020 7946 0958", "020 7946 0958"},
        {"07700 900123", "07700 900123"},
        {"+44 20 7946 0958", "+44 20 7946 0958"},
        // Ireland
        {"01 234 5678", "01 234 5678"},
        {"087 123 4567", "087 123 4567"},
        {"+353 1 234 5678", "+353 1 234 5678"},
        // Australia
        {"(02) 9374 4000", "(02) 9374 4000"},
        {"0412 345 678", "0412 345 678"},
        // Brazil
        {"(11) 2345-6789", "(11) 2345-6789"},
        {"(21) 98765-4321", "(21) 98765-4321"},
        // Poland
        {"22 123 45 67", "22 123 45 67"},
        {"512 345 678", "512 345 678"},
        // extensions
        {"(217) 555-1234 ext. 12", "217-555-1234 ext. 12"},
        {"020 7946 0958 ext. 2", "020 7946 0958 ext. 2"},
        {"087 123 4567 x5", "087 123 4567 x5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(StoredPhoneForm(QLatin1String(c.typed)), QLatin1String(c.stored));
    }
    EXPECT_EQ(DomesticPhoneDigits(QStringLiteral("(217) 555-1234")), QStringLiteral("2175551234"));
    EXPECT_EQ(DomesticPhoneDigits(QStringLiteral("+1 217 555 1234")), std::nullopt);
}

// What is typed so far may still end as a domestic number only while it holds no more digits than
// one has, begins and is grouped as one may, and holds nothing but the usual punctuation.
TEST(PhoneNumbers, ANumberBeingTypedMayStillBecomeDomestic)
{
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"(217) 555-12", true},
        {"(217) 555-1234", true},
        {"1 (217) 555-1234", true},
        {"217-555-12345", false},
        {"020 7946 095", false},
        {"020", false},
        {"(11) 2", false},
        {"217 5551", true},
        {"217 5551 2", false},
        {"1 (217) 5", true},
        {"1 (117", false},
        {"020 7946 0958", false},
        {"+1 416", false},
        {"217-555-1234 x", false},
    };
    for (const auto& [typed, may] : cases)
        EXPECT_EQ(MayBecomeDomesticPhone(QLatin1String(typed)), may) << typed;
}


// A number whose stored form is longer than its field is never kept cut: its extension is written
// short, every digit kept; what is too long even so stays long, for its box to refuse. A file's
// column takes a number as it is written when it fits, else as short as every digit allows.
TEST(PhoneNumbers, ANumberTooLongForItsFieldKeepsEveryDigit)
{
    const struct {
        const char* typed;
        int width;
        const char* stored;
        const char* column;  // PhoneWithinWidth, "" for nothing
    } cases[] = {
        {"(217) 555-1234 ext. 12", 20, "217-555-1234 ext. 12", "(217) 555-1234 x12"},
        {"(217) 555-1234 ext. 123", 20, "217-555-1234 x123", "(217) 555-1234 x123"},
        {"(217) 555-1234 extension 4567", 20, "217-555-1234 x4567", "(217) 555-1234 x4567"},
        {"217.555.1234 # 45", 16, "217-555-1234 x45", "217.555.1234 x45"},
        {"2175551234 Ext 123456", 20, "217-555-1234 x123456", "2175551234 x123456"},
        {"2175551234 ext 1234567", 20, "217-555-1234 x1234567", "2175551234 x1234567"},
        {"(217) 555-1234 ext 1234567", 20, "217-555-1234 x1234567", ""},
        {"+44 20 7946 0958 ext 22", 20, "+44 20 7946 0958 x22", "+44 20 7946 0958 x22"},
        {"+44 20 7946 0958 x123", 20, "+44 20 7946 0958 x123", ""},
        {"217-555-1234 - ask for Ruth", 20, "217-555-1234 - ask for Ruth", ""},
        {"(217) 555-1234", 12, "217-555-1234", "217-555-1234"},
        {"(217) 555-1234 ext. 12", 22, "217-555-1234 ext. 12", "(217) 555-1234 ext. 12"},
        {"(217) 555-1234 ext. 12", 18, "217-555-1234 x12", "(217) 555-1234 x12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(StoredPhoneForm(QLatin1String(c.typed), c.width), QLatin1String(c.stored));
        EXPECT_EQ(PhoneWithinWidth(QLatin1String(c.typed), c.width).value_or(QString()), QLatin1String(c.column));
    }
}
