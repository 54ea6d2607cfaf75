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
        // Ten digits without a dash: the home phone keeps its first 8, another phone all of them.
        {"6125551234", AreaCodeMode::None, "612", "61255512", "6125551234"},
        {"6125551234", AreaCodeMode::Different, "612", "6125551234", "6125551234"},
        // The area code is at most 3 characters; an extension makes only the other phones longer.
        {"1612-555-1234", AreaCodeMode::Different, "161", "555-123", "555-1234"},
        {"612-555-1234 x 221", AreaCodeMode::None, "612", "555-1234", "555-1234 x 221"},
        {"612-555-1234 x 221", AreaCodeMode::All, "612", "612-555-1234", "612-555-1234 x 221"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        const QString phone = QString::fromLatin1(c.phone);
        const QString area = QString::fromLatin1(c.defaultArea);
        EXPECT_EQ(HomePhoneForPrint(phone, c.mode, area), QString::fromLatin1(c.home));
        EXPECT_EQ(PhoneForPrint(phone, c.mode, area), QString::fromLatin1(c.other));
    }
}
