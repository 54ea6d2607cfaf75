#pragma once

// Marking the regular contributors in bulk: the "Contributor" flag of every individual of the file
// cleared or set, or set for those who gave within a period. Each action is one unit of work:
// either every flag it changes is changed or, on a failure, none. Only people whose flag changes
// are written, and only they get today's "Last Update".

#include <QDate>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

enum class tRegularSetup {
    ClearAll,
    SetAll,
    SetByPeriod, // those who gave from `from` through `to`; nobody else changes
};

struct tRegularSetupResult {
    bool NoGivers = false; // the period holds no gift: nothing was changed
    int Changed = 0;       // individuals whose flag changed
};

// Throws the dataset error of a refusal (rights) or a failure; nothing is changed then.
tRegularSetupResult RunRegularContributorSetup(qel::db::Connection& connection, tRegularSetup action,
                                               const QDate& from, const QDate& to,
                                               const QDate& today = QDate::currentDate());

} // namespace qel::contributions
