#pragma once

// Whether a report reads the gifts of a range of dates in their stored order rather than along the
// date index (where they are a good share of all gifts, RowsByKey::readsWholeTable), and the read
// itself: every line of the gifts in that order, for the reports that add them up as they come;
// and the same read of the lines a select of gifts names, in the order the engine reads them.

#include "platform/db/Currency.h"

#include <QByteArrayView>
#include <QDate>
#include <QVariant>

#include <functional>
#include <optional>

namespace qel::db {
class Connection;
class Select;
}

namespace qel::contributions {

// A line of a gift (GiftLines) read in the gifts' stored order; a gift's lines come together.
struct StoredGiftLine {
    std::optional<qint32> giver;  // the gift's "Indiv ID Num"
    qint64 gift = 0;              // the gift's "Con ID Num"
    bool before = false;          // the gift is dated before the split date
    bool withoutSplits = false;   // the one line of a gift without splits
    QByteArrayView account;       // the split's account as stored, in UTF-8 (NULL as empty), for the call only
    qel::db::Currency amount;     // the split's amount; the stored total of a gift without splits
    qint32 family = 0;            // the giver's "Family ID Num", where the read joins the people as "i"
};

// True when the gifts dated `first` .. `last` (as bound for "Con Date") are a share of all from
// which the whole table is read (RowsByKey::readsWholeTable), counted along the date index no
// further than that share; only where the engine takes the hint (Dialect::wholeTableScan).
bool ReadGiftsInStoredOrder(const qel::db::Connection& connection, const QVariant& first, const QVariant& last);

// Calls `each` with every line of the gifts dated `first` .. `last`, read straight from the engine
// in their stored order, telling those dated before `split`: over a good share of the gifts, adding
// the lines up as they come costs less than the engine's sorting them into groups. False, calling
// nothing, where the engine gives no such read.
bool ReadGiftLinesInStoredOrder(const qel::db::Connection& connection, const QDate& first, const QDate& last,
                                const QDate& split, const std::function<void(const StoredGiftLine&)>& each);

// Calls `each` with every line of the gifts that `gifts` reads (ContribRecords as "g", its lines
// joined by JoinGiftLines, without columns of its own), straight from the engine in the order it
// reads them, telling those dated before `split`. A gift's stored total is looked up only on the
// line of a gift without splits, so that a read along an index of the gifts reads no gift's row.
// False, calling nothing, where the engine gives no such read.
bool ReadGiftLines(const qel::db::Connection& connection, qel::db::Select gifts, const QDate& split,
                   const std::function<void(const StoredGiftLine&)>& each);

} // namespace qel::contributions
