#pragma once

// What both statement runs (the contribution and the pledge statements) share: the hooks a run
// reports through, its result, the announcement before the first giver, the walk over the givers
// with progress and a stop, the count of statements begun, and the joining of a run to its report.

#include "contributions/statements/StatementRunChoices.h"
#include "platform/report/ReportRun.h"

#include <functional>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

class GiverRecords;
class StatementFrame;
class StatementGiftReader;
struct StatementGiftRange;
struct StatementGiver;

struct StatementRunHooks {
    // The count of statements begun, after each one.
    std::function<void(qint32 statements)> counted;
    // The givers done of all; every 20 givers and at the end.
    std::function<void(int done, int total)> progress;
    // Asked before each giver; false ends the run there.
    std::function<bool()> keepGoing;
    // An information box (the empty run, accounts off the list, gifts without splits, givers no
    // longer on file).
    std::function<void(const QString& text)> information;
};

struct StatementRunResult {
    bool empty = false;  // no giver had gifts in the run's dates; nothing was drawn
    qint32 statements = 0;
    bool stopped = false;
};

extern const QString NoContributionsText;

// The gifts a run reads: from its first gift date to the period's end, split at the period's
// start; each gift with its splits where a statement lists the gifts (`withGifts`), else only
// the sums by account.
StatementGiftRange StatementRangeOf(const StatementRunChoices& choices, bool withGifts);

// The notice of the pledges no statement of a run shows, their pledger being no longer on file:
// "Not counted: 1 pledge, $641.00, of pledgers no longer on file: no statement shows them."
// (PledgesNotCountedLine `notCounted`); empty when `notCounted` is.
QString PledgesOnNoStatementText(const QString& notCounted);

// One message of what the run's figures cannot show by account: the accounts of the reader's
// splits that are not on `accounts` with their number of splits, the gifts without splits (the
// first 20 by giver, date, stored total and number), the gifts no statement shows because their
// giver is no longer on file (count and sum, and the first 20 givers by number with theirs and the
// name the archive keeps), and, for a pledge run, the pledges no statement shows for the same
// reason (`pledgesNotCounted`, PledgesNotCountedLine); empty when there is none of them. Of the
// whole run: the reader reads the rest of its order first where it has not, and counts over its
// range what its run has not read yet.
QString StatementRunNotice(StatementGiftReader& reader, const QStringList& accounts,
                           const QString& pledgesNotCounted = {});

// Before a run's first giver: the empty-run message (false: nothing to print), or, where the
// reader has read its whole order already, the notice of StatementRunNotice.
bool AnnounceStatementRun(StatementGiftReader& reader, const StatementRunChoices& choices,
                          const StatementRunHooks& hooks, StatementRunResult& result,
                          const QString& pledgesNotCounted = {});

// Each giver of the reader in turn until the end or until the run is told to stop, with progress
// every 20 givers and at the end, `records` expecting them in the reader's order; between two
// givers the reader reads a short stretch ahead (StatementGiftReader::readAhead). A run longer
// than the reader's first batch gives its progress once the reader has read the whole order, and
// its notice behind its last statement, unless it was stopped.
void ForEachStatementGiver(StatementGiftReader& reader, GiverRecords& records, const StatementRunChoices& choices,
                           const StatementRunHooks& hooks, StatementRunResult& result,
                           const std::function<void(const StatementGiver&)>& print,
                           const QString& pledgesNotCounted = {});
// A statement begins: its first page, no message printed yet, counted and shown.
void CountStatement(StatementFrame& frame, const StatementRunHooks& hooks, StatementRunResult& result);

using StatementPrinter = std::function<StatementRunResult(qel::report::ReportCanvas&, const StatementRunHooks&)>;
// The body of a statement run's report: `print` with the run's progress and abort joined to the
// hooks; a run that found nothing to print is cancelled, so it delivers nothing.
StatementRunResult PrintStatementRun(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run,
                                     StatementRunHooks hooks, const StatementPrinter& print);

} // namespace qel::contributions
