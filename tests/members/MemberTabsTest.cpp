#include "members/family/MemberTabs.h"

#include <gtest/gtest.h>

using namespace qel::members;

namespace {

// Members numbered 11, 12, 13 (their ranks 1, 3 and 7 do not matter: tabs follow the rows).
TEST(MemberTabs, APersonIsFoundByNumberThenByPositionThenTheFirstTab)
{
    const QList<MemberTab> tabs = {{11, QStringLiteral("Bob")}, {12, QStringLiteral("Amy")}, {13, QStringLiteral("Tim")}};
    struct Case {
        std::optional<int> position;
        std::optional<qint32> indivId;
        int tab;
    };
    const Case cases[] = {
        {7, 13, 2},                       // rank 7 of a family of three: the person's own tab
        {std::nullopt, 12, 1},
        {2, std::nullopt, 1},
        {1, std::nullopt, 0},
        {7, std::nullopt, 0},             // a position past the tabs: the first
        {0, std::nullopt, 0},
        {-3, std::nullopt, 0},
        {2, 99, 1},                       // a person not in the family: the position
        {std::nullopt, 99, 0},
        {std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemberTabToShow(tabs, c.position, c.indivId), c.tab)
            << c.position.value_or(-99) << " " << c.indivId.value_or(-99);
    EXPECT_EQ(MemberTabToShow({}, 1, 11), -1);

    QList<MemberTab> many;
    for (qint32 id = 1; id <= 23; ++id)
        many.append({id, QString::number(id)});
    EXPECT_EQ(MemberTabToShow(many, std::nullopt, 23), 22);
    EXPECT_EQ(MemberTabToShow(many, 21, std::nullopt), 20);
}

TEST(MemberTabs, ANewMemberTakesTheRankPastTheHighest)
{
    struct Case {
        QList<int> ranks;
        int next;
    };
    const Case cases[] = {
        {{}, 1},
        {{1, 2, 3}, 4},
        {{1, 3, 7}, 8}, // gaps after members left: never the count plus one
        {{5}, 6},
        {{7, 1}, 8},    // rows need not stand in rank order
    };
    for (const Case& c : cases) {
        QList<MemberTab> tabs;
        for (int rank : c.ranks)
            tabs.append({rank, QString::number(rank), rank});
        EXPECT_EQ(NextRankAfter(tabs), c.next) << c.ranks.size();
    }
}

} // namespace
