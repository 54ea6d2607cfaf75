#pragma once

// The church's giving per account for the monthly account summary: one grouped sum per account
// spelling over the gift lines from the prior-period start to the end of the report period, each
// split into the part before the report period and the report period itself, and matched to the
// accounts list without regard to case. After the list's accounts, each on a line of its own
// inside the totals: the splits to each account off the list, those with a blank account
// ("(blank account)"), and the stored totals of gifts without splits ("(no account)"), each line
// only when it holds an amount. The totals are then every gift line of the dates.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

struct tGenSysTotals {
    // The accounts list, then the lines off it that hold an amount: unknown accounts (in the
    // order of their names without regard to case), "(blank account)", "(no account)".
    QStringList Accounts;
    // One slot per entry of Accounts.
    std::vector<qel::db::Currency> PriorActivity;
    std::vector<qel::db::Currency> ReportPeriod;
    qel::db::Currency PriorTotal;
    qel::db::Currency PeriodTotal;
    // What did not match the list, for the messages before the run: how many gifts hold a split
    // with a blank account, and each unknown name once (the spelling that sorts first, trimmed, in
    // the order of the names without regard to case).
    qint64 BlankAccountGifts = 0;
    QStringList UnknownAccounts;
};

// Gifts dated priorStart .. to: before `from` counts as prior activity, the rest as report period.
tGenSysTotals GatherGenSysTotals(qel::db::Connection& connection, const QStringList& accounts, const QDate& priorStart,
                                 const QDate& from, const QDate& to);

// The messages the user is shown about what was left out: one for blank names (saying how many
// gifts hold them), then one per unknown name.
QStringList GenSysAccountMessages(const tGenSysTotals& totals);

} // namespace qel::contributions
