/*
 * Checks that each OutputForm, its stored number and its display name agree in all three
 * directions. Numbers outside the list must give no form.
 */
#include "printing/params/OutputFormList.h"

#include <gtest/gtest.h>

using namespace qel::printing;

// Each form is the item of its stored number: the number comes back through the form, the item's
// text is the form's; a number outside the list is no form.
TEST(OutputFormListTest, EveryFormIsTheItemOfItsStoredNumber)
{
    using enum OutputForm;
    // The array index is the stored number that OutputFormNumber must give, so the order here is
    // the storage order.
    const std::pair<OutputForm, const char*> items[] = {
        {MailingLabels, "Mailing Labels"},
        {Postcards, "Postcards"},
        {Envelopes, "Envelopes"},
        {FullInformation, "Full Information"},
        {NameAddressPhone, "Name, Address, & Phone"},
        {NamePhone, "Name & Phone"},
        {IndividualNameOnly, "Individual Name Only"},
        {FamilyNameOnly, "Family Name Only"},
        {OfficesReports, "Offices Reports"},
        {VisitationReports, "Visitation Reports"},
        {CommentsOnly, "Comments Only"},
        {Statistics, "Statistics"},
        {Dates, "Dates"},
        {MailMerge, "Mail-merge"},
        {ZipCodeBreakdown, "Zip Code Breakdown"},
        {AttendanceGrid, "Attendance Grid"},
        {NameEMail, "Name & E-mail"},
        {NameCountOnly, "Name Count Only"},
        {ASCIIExport, "ASCII Export"},
        {RotaryCards, "Rotary Cards"},
        {ChurchDirectory, "Church Directory"},
        {FamilyVisitationCard, "Family Visitation Card"},
        {ChildRegistryPage, "Child Registry Page"},
        {EDirectoryExport, "eDirectory Export"},
        {BarCodesForAttendance, "Bar Codes for Attendance"},
        {PhoneTree, "Phone Tree"},
    };
    // The size check stops the test before the loop could read past the array if an entry were
    // missing.
    ASSERT_EQ(std::size(items), size_t(OutputFormCount));
    for (int number = 0; number < OutputFormCount; ++number) {
        const auto& [form, text] = items[number];
        SCOPED_TRACE(text);
        EXPECT_EQ(OutputFormNumber(form), number);
        EXPECT_EQ(OutputFormOf(number), form);
        EXPECT_STREQ(OutputFormName(form), text);
    }
    // A number below zero, equal to the count, or far past it maps to no form.
    for (const int number : {-1, OutputFormCount, 32767})
        EXPECT_FALSE(OutputFormOf(number).has_value()) << number;
}
