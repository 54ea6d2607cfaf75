#pragma once

// The sums of the splits of one giver's gifts, which statements and the deposit register count,
// beside the "Total" stored with each gift, which the entry window lists. Earlier or imported data
// may hold a total that differs: the giver's list then shows the splits' sum with the stored total
// beside it, and changes nothing until the treasurer refreshes the total.

#include "platform/db/Currency.h"

#include <QHash>
#include <QString>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

// A gift's splits added up, and its "Total", read together as stored now.
struct GiftSums {
    qel::db::Currency splits;
    qel::db::Currency stored;
};

// By "Con ID Num", the gifts of the giver that have splits; a gift without splits is not in it.
QHash<qint64, GiftSums> SplitSumsOfGiver(qel::db::Connection& connection, qint32 indivId);

// The list's text of a gift whose splits add up to `splits` while its stored total is `stored`,
// and the hint that says what the two figures are.
QString SplitSumBesideTotal(qel::db::Currency splits, qel::db::Currency stored);
QString SplitSumBesideTotalHint(qel::db::Currency splits, qel::db::Currency stored);

} // namespace qel::contributions
