#include "printing/text/DateColumn.h"

#include <gtest/gtest.h>

using namespace qel::printing;

TEST(DateColumn, FollowsTheOutputFormAndTheDateList)
{
    const QString before = QStringLiteral("Anniversary");
    EXPECT_EQ(SelectedDateFieldName(9, 0, before), QStringLiteral("Last Visit"));
    EXPECT_EQ(SelectedDateFieldName(0, 3, before), before);
    const char* expected[] = {"Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
                              "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Last Update"};
    for (int i = 0; i < int(DateListItems.size()); ++i)
        EXPECT_EQ(SelectedDateFieldName(12, i, before), QString::fromLatin1(expected[i])) << i;
    EXPECT_EQ(SelectedDateFieldName(12, 10, before), before);
}
