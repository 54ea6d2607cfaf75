#pragma once

// What one giver gave to each account in a period: one grouped sum over the giver's gift lines,
// the accounts matched to the accounts list without regard to case.

#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

enum class tBreakdownPeriod {
    CurrentYear, // from 1 January of this year on, later dates included
    LastYear,    // 1 January to 31 December of last year
    AllData,
};

struct tAccountTotal {
    QString Account;
    qel::db::Currency Amount;
};

// The line of the splits whose account is not on the list (a blank one included).
extern const QString NotOnAccountsListText;

// One line per account of `accounts` whose total is above zero, in list order, then the splits to
// accounts off the list in one line, and the stored totals of gifts without splits in a line
// "(no account)", each when its total is above zero.
QList<tAccountTotal> GiverBreakdown(qel::db::Connection& connection, qint32 indivID, const QStringList& accounts,
                                    tBreakdownPeriod period, const QDate& today = QDate::currentDate());

} // namespace qel::contributions
