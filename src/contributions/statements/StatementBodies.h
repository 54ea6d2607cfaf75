#pragma once

// The figures of the five contribution statement types, each printed for one giver under its own
// tabs below the statement head (the all-donations list prints a block per giver). Every amount
// is a sum of splits, but for a gift without splits, which counts its stored total on a line
// "(no account)".

#include "contributions/statements/AccountTotals.h"
#include "contributions/statements/StatementGifts.h"
#include "contributions/statements/StatementRunChoices.h"

namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

class StatementFrame;

// Each cell after a tab, as the statement lines are printed.
QString TabbedLine(std::initializer_list<QString> cells);
// What a statement says in place of its figures when nothing was given.
extern const QString NoGiftLine;

// The tabs of a statement type's figures.
void SetStatementTabs(qel::report::ReportCanvas& canvas, StatementType statementType);

void PrintDetailStatement(StatementFrame& frame, const StatementGiver& giver);
void PrintSummaryStatement(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver);
void PrintCurrentStatement(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver);
void PrintYTDStatement(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver);
// The figures of contribution type 0 to 3.
void PrintContributionBody(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver,
                           StatementType statementType);

struct SummaryGrandTotals {
    qel::db::Currency prior;
    qel::db::Currency current;
    qel::db::Currency both;
    // The givers left out for no gift this period, and what they gave.
    qint64 notListed = 0;
    qel::db::Currency notListedPrior;
    qel::db::Currency notListedCurrent;
};
// Whether the all-donations list shows the giver: one with gifts this period, or every giver when
// non-givers are included; one it leaves out is counted in the grand totals' `notListed`.
bool ListedOnSummary(const StatementRunChoices& choices, AccountTotals& totals, const StatementGiver& giver,
                     SummaryGrandTotals& grand);
// The block of a giver the list shows, added to the grand totals; its totals line stays on one page
// with the `linesAfter` lines that are to follow it.
void PrintStatementSummary(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver,
                           SummaryGrandTotals& grand, int linesAfter = 0);

} // namespace qel::contributions
