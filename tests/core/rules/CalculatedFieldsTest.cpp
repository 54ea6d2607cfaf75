/*
 * Tests four text and comparison helpers without a database. HotListCats joins a category and a
 * subcategory, and HotListAllPhones builds one line from four phones and their type labels.
 * EventCastContactInfo builds one line from home phone, cell and e-mail. TrackedAddressDiffers
 * compares two family address copies. The phone and contact tests are parameterized, and each
 * case's `name` becomes the suffix of its test name.
 */
#include "core/rules/CalculatedFields.h"
#include "core/rules/FamilyAddressCopy.h"

#include <gtest/gtest.h>

using namespace qel::core;

namespace {

TEST(CalculatedFieldsTest, HotListCategoriesAreJoinedBySlash)
{
    EXPECT_EQ(HotListCats("Plumber", "Emergency"), "Plumber / Emergency");
    // The separator is kept even when both parts are empty, so the result is never blank.
    EXPECT_EQ(HotListCats("", ""), " / ");
}

// One row of four phones, their four type labels, and the line expected for them.
struct PhonesCase {
    const char* name;
    std::array<QString, 4> phones;
    std::array<QString, 4> types;
    QString allPhones;
};

class AllPhonesTest : public ::testing::TestWithParam<PhonesCase> {};

TEST_P(AllPhonesTest, PiecesKeepTheirSeparators)
{
    const PhonesCase& c = GetParam();
    // The cases show the layout: piece, three blanks, piece, three blanks, piece, three blanks,
    // piece. A filled phone's piece is a blank, the type's first letter, a dash and the number,
    // and an empty phone gives an empty piece. With no phones, "none" is the nine blanks of the
    // separators alone. In "emptyType" the empty type leaves only " -555-1000".
    EXPECT_EQ(HotListAllPhones(c.phones, c.types), c.allPhones);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, AllPhonesTest,
    ::testing::Values(
        PhonesCase{"all", {"555-1000", "555-2000", "555-3000", "555-4000"}, {"Home", "Work", "Cell", "Fax"},
                   " H-555-1000    W-555-2000    C-555-3000    F-555-4000"},
        PhonesCase{"none", {}, {"Home", "Work", "Cell", "Fax"}, "         "},
        PhonesCase{"secondOnly", {"", "555-2000", "", ""}, {"Home", "Work", "", ""}, "    W-555-2000      "},
        PhonesCase{"emptyType", {"555-1000", "", "", ""}, {"", "", "", ""}, " -555-1000         "}),
    [](const auto& info) { return std::string(info.param.name); });

struct ContactCase {
    const char* name;
    QString home, cell, email, info;
};

class ContactInfoTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactInfoTest, OnlyFilledPartsAppear)
{
    const ContactCase& c = GetParam();
    // From the cases, a filled home or cell phone gives its letter, a dash, the number and three
    // trailing blanks. A filled e-mail is appended bare. With all three empty the result is "".
    EXPECT_EQ(EventCastContactInfo(c.home, c.cell, c.email), c.info);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ContactInfoTest,
    ::testing::Values(ContactCase{"all", "555-1000", "555-3000", "a@b.org", "H-555-1000   C-555-3000   a@b.org"},
                      ContactCase{"homeOnly", "555-1000", "", "", "H-555-1000   "},
                      ContactCase{"cellAndMail", "", "555-3000", "a@b.org", "C-555-3000   a@b.org"},
                      ContactCase{"nothing", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the tracked fields count: country and family name may differ freely, while the other fields
// are compared with case and a newly filled home phone makes a difference.
TEST(FamilyAddressCopyTest, CountryAndFamilyNameAreNotTracked)
{
    tFamilyAddressCopy copy;
    copy.FamilyName = "Smith, John";
    copy.Address1 = "1 Main St";
    copy.City = "Springfield";
    copy.Country = "USA";
    copy.Zip = "12345";

    tFamilyAddressCopy same = copy;
    same.Country = "Canada";
    same.FamilyName = "Smith, John & Mary";
    EXPECT_FALSE(TrackedAddressDiffers(copy, same));

    tFamilyAddressCopy caseOnly = copy;
    caseOnly.City = "SPRINGFIELD";
    // The comparison is case-sensitive: only the letter case of the city changed here.
    EXPECT_TRUE(TrackedAddressDiffers(copy, caseOnly));

    tFamilyAddressCopy phone = copy;
    phone.HomePhone = "555-1000";
    EXPECT_TRUE(TrackedAddressDiffers(copy, phone));
}

} // namespace
