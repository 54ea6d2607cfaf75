#pragma once

// The pledge statements (types 5 to 9): what each giver pledged for the year of the current
// period's start against what the giver gave, with the alternative contribution statement for
// givers without pledges (and, when chosen, after a pledger's statement).

#include "contributions/statements/StatementRunFrame.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace qel::contributions {

class AccountTotals;
class StatementFrame;
struct StatementGiver;

struct StatementPledge {
    qint32 year = 0;
    QString account;
    qel::db::Currency amount;
    QString interval;
};

// The pledges of every year of `givers` by "Indiv ID Num", each giver's by year and account.
QHash<qint32, std::vector<StatementPledge>> ReadStatementPledges(qel::db::Connection& connection,
                                                                 const QList<qint32>& givers);

// What should have been given on the pledge by `date`: the intervals finished this year times the
// payment per interval. An interval that is not one of the pledge intervals pays nothing.
qel::db::Currency SuggestedYTDPMT(const StatementPledge& pledge, const QDate& date);

// The figures of pledge statement #1 to #5 (`number`) of one giver, from its pledges of every year.
void PrintPledgeStatement(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver,
                          const std::vector<StatementPledge>& pledges, int number);

// The tabs of pledge statement type 5 to 9.
void SetPledgeStatementTabs(qel::report::ReportCanvas& canvas, StatementType statementType);

StatementRunResult PrintPledgeStatements(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                                         const StatementRunChoices& choices, const StatementRunHooks& hooks);

} // namespace qel::contributions
