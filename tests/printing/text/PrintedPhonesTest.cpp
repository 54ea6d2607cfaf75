#include "printing/text/PrintedPhones.h"

#include <gtest/gtest.h>

using namespace qel::printing;

TEST(PrintedPhones, PhonesPrintByTheAreaCodeChoice)
{
    struct Case { const char* phone; AreaCodeMode mode; const char* defaultArea; const char* home; const char* other; };
    const Case cases[] = {
        {"555-1234", AreaCodeMode::None, "612", "555-1234", "555-1234"},
        {"612-555-1234", AreaCodeMode::None, "612", "555-1234", "555-1234"},
        {"612-555-1234", AreaCodeMode::Different, "612", "555-1234", "555-1234"},
        {"612-555-1234", AreaCodeMode::Different, "651", "612-555-1234", "612-555-1234"},
        {"612-555-1234", AreaCodeMode::All, "612", "612-555-1234", "612-555-1234"},
        {"1234", AreaCodeMode::All, "612", "", ""},
        {"1234", AreaCodeMode::None, "612", "", ""},
        {"", AreaCodeMode::None, "612", "", ""},
        // Ten digits without a dash split 3 + 7, as the directory splits them.
        {"6125551234", AreaCodeMode::None, "612", "555-1234", "555-1234"},
        {"6125551234", AreaCodeMode::Different, "612", "555-1234", "555-1234"},
        // A leading 1 is no part of the area code; an extension is printed with the number.
        {"1612-555-1234", AreaCodeMode::Different, "612", "555-1234", "555-1234"},
        {"612-555-1234 x 221", AreaCodeMode::None, "612", "555-1234 x 221", "555-1234 x 221"},
        {"612-555-1234 x 221", AreaCodeMode::All, "612", "612-555-1234 x 221", "612-555-1234 x 221"},
        // A number of the international form is printed as written, whatever its digits.
        {"+1 612 555 1234", AreaCodeMode::None, "612", "+1 612 555 1234", "+1 612 555 1234"},
        {"+44 20 7946 0958", AreaCodeMode::None, "612", "+44 20 7946 0958", "+44 20 7946 0958"},
        // A number split otherwise has no area code to drop.
        {"61-2555-123", AreaCodeMode::None, "61", "61-2555-123", "61-2555-123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        const QString phone = QString::fromLatin1(c.phone);
        const QString area = QString::fromLatin1(c.defaultArea);
        EXPECT_EQ(HomePhoneForPrint(phone, c.mode, area), QString::fromLatin1(c.home));
        EXPECT_EQ(PhoneForPrint(phone, c.mode, area), QString::fromLatin1(c.other));
    }
}

// Every stored number prints as stored or as its local number, in the lists and in the directory
// alike, under each area-code choice, with and without a default area code.
TEST(PrintedPhones, AStoredNumberPrintsAsStoredOrAsItsLocalNumber)
{
    struct Stored {
        const char* phone;
        const char* areaCode;  // the one it carries, or none
        const char* local;
    };
    const Stored numbers[] = {
        {"+45 33120505", "", "+45 33120505"},       // abroad: no area code, whatever its digits
        {"+47 22 12 34 56", "", "+47 22 12 34 56"},
        {"+1 217 555 0101", "", "+1 217 555 0101"},
        {"(217) 555-0101", "217", "555-0101"},
        {"217-555-0101", "217", "555-0101"},
        {"2175551234", "217", "555-1234"},
        {"555-1234", "", "555-1234"},
        {"  217-555-0101 ", "217", "555-0101"},
    };
    const AreaCodeMode modes[] = {AreaCodeMode::All, AreaCodeMode::Different, AreaCodeMode::None};
    for (const Stored& n : numbers)
        for (const AreaCodeMode mode : modes)
            for (const char* defaultArea : {"", "217", "309"}) {
                SCOPED_TRACE(std::string(n.phone) + " / mode " + std::to_string(int(mode)) + " / default \""
                             + defaultArea + "\"");
                const QString phone = QString::fromLatin1(n.phone);
                const QString area = QString::fromLatin1(n.areaCode);
                const QString local = QString::fromLatin1(n.local);
                // An area code is dropped by "No Area Codes", or by "Different Area Codes" when it is
                // the default one; an empty one never equals an empty default.
                const bool dropped = mode == AreaCodeMode::None
                                     || (mode == AreaCodeMode::Different && !area.isEmpty()
                                         && area == QLatin1String(defaultArea));
                const QString listed = dropped ? local : phone.trimmed();
                const SplitPhone directory{area.isEmpty() || dropped ? QString() : QStringLiteral("(%1) ").arg(area),
                                           local};
                EXPECT_EQ(PhoneForPrint(phone, mode, QLatin1String(defaultArea)), listed);
                const SplitPhone other = SplitOtherPhone(phone, 20, mode, QLatin1String(defaultArea));
                EXPECT_EQ(other.prefix, directory.prefix);
                EXPECT_EQ(other.number, directory.number);
                EXPECT_EQ(HomePhoneForPrint(phone, mode, QLatin1String(defaultArea)), listed);
                const SplitPhone home = SplitHomePhone(phone, mode, QLatin1String(defaultArea));
                EXPECT_EQ(home.prefix, directory.prefix);
                EXPECT_EQ(home.number, directory.number);
            }
}
