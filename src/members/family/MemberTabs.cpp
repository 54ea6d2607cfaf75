/*
 * Turns the people table's rows into member tabs, then picks the tab to show or the rank a new
 * member takes. ReadMemberTabs reads by row index and looks up its three named fields once before
 * the loop.
 */
#include "members/family/MemberTabs.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace qel::members {

using qel::core::schema::IndivIdField;

QList<MemberTab> ReadMemberTabs(const qel::db::Dataset& people)
{
    QList<MemberTab> tabs;
    if (!people.isOpen())
        return tabs;
    const int idField = people.requireField(IndivIdField);
    const int goesBy = people.requireField(QStringLiteral("Goes By"));
    const int rank = people.requireField(QStringLiteral("Family Rank Order"));
    const int count = people.recordCount();
    tabs.reserve(count);
    for (int row = 0; row < count; ++row)
        tabs.append({qint32(people.valueAt(row, idField).toLongLong()), people.valueAt(row, goesBy).toString(),
                     people.valueAt(row, rank).toInt()});
    return tabs;
}

int NextRankAfter(const QList<MemberTab>& tabs)
{
    // Example: ranks 1, 2 and 4 give 5; with no tabs highest stays 0, giving 1.
    int highest = 0;
    for (const MemberTab& tab : tabs)
        highest = std::max(highest, tab.rank);
    return highest + 1;
}

int MemberTabToShow(const QList<MemberTab>& tabs, std::optional<int> position, std::optional<qint32> indivId)
{
    if (tabs.isEmpty())
        return -1;
    if (indivId)
        for (int i = 0; i < tabs.size(); ++i)
            if (tabs[i].indivId == *indivId)
                return i;
    // A position of 0, a negative one, or one past the last tab falls through to the first tab;
    // e.g. position 3 with two tabs gives 0.
    if (position && *position >= 1 && *position <= tabs.size())
        return *position - 1;
    return 0;
}

} // namespace qel::members
