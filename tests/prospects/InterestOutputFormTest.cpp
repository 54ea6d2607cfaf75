/*
 * Checks that InterestOutputFormNumber, InterestOutputFormOf and InterestOutputFormItems agree for
 * every output form, so a form, its combo index and its item text map to each other both ways. It
 * also checks that the indices just outside the list give no form.
 */
#include "prospects/print/InterestFileRun.h"

#include <gtest/gtest.h>

using namespace qel::prospects;

// Each form is the item of its index in "Choose the Output Form"; an index outside the list is no
// form.
TEST(InterestOutputFormTest, EveryFormIsTheItemOfItsIndex)
{
    using enum InterestOutputForm;
    // Listed in the combo's order, so each pair's position is its index.
    const std::pair<InterestOutputForm, const char*> items[] = {
        {MailingLabels, "Mailing labels"},
        {Envelopes, "Envelopes"},
        {AddressEMail, "Address an e-mail"},
        {FullInformation, "Full information"},
        {NameEMailList, "Name & e-mail list"},
        {NamePhoneList, "Name & phone list"},
        {NameAddressPhoneList, "Name, address, & phone list"},
        {VisitationForms, "Visitation forms/cards"},
        {MailMerge, "Mail-merge"},
        {NameCountOnly, "Name count only"},
    };
    ASSERT_EQ(std::size(items), size_t(InterestOutputFormCount));
    for (int number = 0; number < InterestOutputFormCount; ++number) {
        const auto& [form, text] = items[number];
        SCOPED_TRACE(text);
        EXPECT_EQ(InterestOutputFormNumber(form), number);
        EXPECT_EQ(InterestOutputFormOf(number), form);
        EXPECT_STREQ(InterestOutputFormItems[size_t(number)], text);
    }
    // -1 and InterestOutputFormCount are the nearest indices on either side of the list.
    for (const int number : {-1, InterestOutputFormCount})
        EXPECT_FALSE(InterestOutputFormOf(number).has_value()) << number;
}
