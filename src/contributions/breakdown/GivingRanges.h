#pragma once

// The giving breakdown: how the gift lines of a period (one split of a gift each, or a gift without
// splits by its stored total) spread over the amount ranges the church keeps in GivingBreakdown. The run counts in memory and keeps its own
// totals for its printouts and charts; the ranges' rows get the totals written once, together.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

struct GivingRange {
    qint32 Rec = 0;
    qel::db::Currency From;
    qel::db::Currency To;
    qint64 Givers = 0;
    qel::db::Currency Given;

    bool Holds(const qel::db::Currency& amount) const { return From <= amount && amount <= To; }
    // "$0.00 to $49.99", cut to the 40 characters of "Range Display".
    QString Display() const;
};

struct GiftLine {
    QString GoesBy;
    QString LastName;
    QString Account;
    qel::db::Currency Amount;
};

// The ranges in "FromVal" order, their totals empty.
std::vector<GivingRange> ReadGivingRanges(qel::db::Connection& connection);

// The gift lines of gifts dated from `from` to `to` (both included) of givers on file, by the
// giver's last and first name; with one account given, only its splits.
std::vector<GiftLine> BreakdownGiftLines(qel::db::Connection& connection, const QDate& from, const QDate& to,
                                         const std::optional<QString>& account);

// Counts every line into the first range (by "FromVal") that holds its amount; a line in no range
// counts nowhere. `progress` hears of every 20th line and the last.
using BreakdownProgress = std::function<void(int done, int total)>;
void GetNumericSummary(std::vector<GivingRange>& ranges, const std::vector<GiftLine>& lines,
                       const BreakdownProgress& progress = {});

// Writes each range's "Total Givers", "Total Given" and "Range Display", all in one transaction.
void WriteRangeTotals(qel::db::Connection& connection, const std::vector<GivingRange>& ranges);

} // namespace qel::contributions
