#pragma once

// The member tabs of a household window: one tab per member of the family on screen, in the
// individuals table's order, each holding the member's "Indiv ID Num". Every member gets a tab,
// however many there are, and a person is found by number, since ranks have gaps once members
// were deleted or moved away.

#include <QList>
#include <QString>

#include <optional>

namespace qel::db {
class Dataset;
}

namespace qel::members {

struct MemberTab {
    qint32 indivId;
    QString goesBy; // the tab's caption
    int rank = 0;   // "Family Rank Order"
};

// The visible rows of `people` (the detail range of the current family), read without moving its
// cursor; empty when the table is closed.
QList<MemberTab> ReadMemberTabs(const qel::db::Dataset& people);

// The rank a new member takes: one past the highest rank of the tabs (never the count plus one,
// which repeats a rank after a gap); 1 without tabs.
int NextRankAfter(const QList<MemberTab>& tabs);

// The tab (0-based) to show: the one holding `indivId` when given and present, else tab
// `position` (1-based) when it exists, else the first; -1 when there are no tabs.
int MemberTabToShow(const QList<MemberTab>& tabs, std::optional<int> position, std::optional<qint32> indivId);

} // namespace qel::members
