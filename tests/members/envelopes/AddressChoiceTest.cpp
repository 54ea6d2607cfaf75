/*
 * Tests the pure address rules used when printing for a household. These cover which country line
 * to add, which filled address to use for a given order of kinds, and how many lines of an address
 * abroad carry delivery data.
 */
#include "members/envelopes/HouseholdAddress.h"

#include <gtest/gtest.h>

using namespace qel::members;

TEST(AddressChoice, TheCountryIsALineOnlyAbroad)
{
    // Blank text and the United States spellings tried here, in any case, give no country line.
    // Any other country is kept trimmed and in its own case.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"", std::nullopt},           {"   ", std::nullopt},
        {"USA", std::nullopt},        {"U.S.A.", std::nullopt},
        {"us", std::nullopt},         {"United States", std::nullopt},
        {"United States of America", std::nullopt},
        {"Canada", "Canada"},         {" Mexico ", "Mexico"},
        {"UNITED KINGDOM", "UNITED KINGDOM"}, {"Deutschland", "Deutschland"},
    };
    for (const auto& [typed, line] : cases)
        EXPECT_EQ(CountryLine(QString::fromUtf8(typed)), line) << typed;
}

TEST(AddressChoice, TheFirstAddressOfTheOrderTheHouseholdHasIsPrinted)
{
    using K = AddressKind;
    const FilledAddresses both{.residence = true, .abroad = true};
    const FilledAddresses abroadOnly{.abroad = true};
    const FilledAddresses mailOnly{.mailing = true};
    const FilledAddresses none{};
    struct Case {
        const char* name;
        FilledAddresses filled;
        std::initializer_list<K> order;
        std::optional<K> printed;
    };
    // The first kind in the order that the household has filled wins. A filled kind missing from
    // the order is not chosen, and repeats in the order do no harm.
    const Case cases[] = {
        {"labels, both", both, {K::Abroad, K::Mailing, K::Residence}, K::Abroad},
        {"statement, both", both, {K::Mailing, K::Residence, K::Alternate, K::Abroad}, K::Residence},
        {"statement, abroad only", abroadOnly, {K::Mailing, K::Residence, K::Alternate, K::Abroad}, K::Abroad},
        {"cards, mail only", mailOnly, {K::Residence, K::Abroad}, std::nullopt},
        {"merge without the column, mail only", mailOnly, {K::Residence, K::Residence, K::Mailing, K::Abroad}, K::Mailing},
        {"no address", none, {K::Abroad, K::Residence, K::Mailing, K::Alternate}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressToPrint(c.filled, c.order), c.printed) << c.name;
}

TEST(AddressChoice, TheDeliveringLinesOfAnAddressAbroadRunFromItsPostcodeDown)
{
    // In the first case the postcode line is second of three, so two lines deliver. Without a
    // clear postcode the cases expect 2 of 3 lines and 1 of 1.
    const std::pair<QStringList, int> cases[] = {
        {{"Rua Augusta 100", "1100-053 Lisboa", "PORTUGAL"}, 2},
        {{"c/o Hansen", "Nørregade 12", "1165 København K", "Region Hovedstaden", "DENMARK"}, 3},
        {{"Flat 2", "London SW1A 2AA"}, 1},
        {{"Hauptstraße", "Berlin", "GERMANY"}, 2},
        {{"Somewhere"}, 1},
    };
    for (const auto& [lines, delivering] : cases)
        EXPECT_EQ(AbroadLinesThatDeliver(lines), delivering) << lines.join(QLatin1Char('|')).toStdString();
}
