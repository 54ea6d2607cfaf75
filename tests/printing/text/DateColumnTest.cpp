/*
 * Checks SelectedDateFieldName, which picks a date column's title. Visitation reports give "Last
 * Visit" at index 0, and the Dates form maps each DateListItems index to its field. Other forms,
 * indexes past the list, or no form keep the previous title.
 */
#include "printing/text/DateColumn.h"

#include <gtest/gtest.h>

using namespace qel::printing;

TEST(DateColumn, FollowsTheOutputFormAndTheDateList)
{
    const QString before = QStringLiteral("Anniversary");
    EXPECT_EQ(SelectedDateFieldName(OutputForm::VisitationReports, 0, before), QStringLiteral("Last Visit"));
    EXPECT_EQ(SelectedDateFieldName(OutputForm::MailingLabels, 3, before), before);
    const char* expected[] = {"Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
                              "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Last Update"};
    for (int i = 0; i < int(DateListItems.size()); ++i)
        EXPECT_EQ(SelectedDateFieldName(OutputForm::Dates, i, before), QString::fromLatin1(expected[i])) << i;
    // Index 10 lies past the ten listed names.
    EXPECT_EQ(SelectedDateFieldName(OutputForm::Dates, 10, before), before);
    EXPECT_EQ(SelectedDateFieldName(std::nullopt, 4, before), before);  // no output form chosen
}
