#pragma once

// The church's giving per account for the monthly account summary: one grouped sum per account
// spelling over the gift lines from the prior-period start to the end of the report period, each
// split into the part before the report period and the report period itself, and matched to the
// accounts list without regard to case; the stored totals of gifts without splits on a last line
// "(no account)".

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
    // The accounts list, and "(no account)" after it when gifts without splits count.
    QStringList Accounts;
    // One slot per entry of Accounts.
    std::vector<qel::db::Currency> PriorActivity;
    std::vector<qel::db::Currency> ReportPeriod;
    qel::db::Currency PriorTotal;
    qel::db::Currency PeriodTotal;
    // What did not match the list and was left out of the totals: whether a blank account was
    // seen, and each unknown name once (its first spelling, in account order).
    bool BlankAccount = false;
    QStringList UnknownAccounts;
};

// Gifts dated priorStart .. to: before `from` counts as prior activity, the rest as report period.
tGenSysTotals GatherGenSysTotals(qel::db::Connection& connection, const QStringList& accounts, const QDate& priorStart,
                                 const QDate& from, const QDate& to);

// The messages the user is shown about what was left out: one for blank names, then one per
// unknown name.
QStringList GenSysAccountMessages(const tGenSysTotals& totals);

} // namespace qel::contributions
