#pragma once

// How far a giver is along a year's pledge: what was given to the pledge's account in the pledge
// year (this year: up to today), the balance still open, what should have been given by now and
// how far ahead or behind that the giver is.

#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

// One pledge row as the calculations read it.
struct tPledgeValues {
    std::optional<int> Year;
    QString Account;
    qel::db::Currency Amount;
    QString Interval;
};

// The days whose gifts count toward a pledge.
struct tPledgePeriod {
    QDate From;
    QDate To;
    bool CurrentYear = false; // measured against the suggested payments so far, not the whole pledge
};

// This year: 1 January to today. Another year: the whole of it. A year that is no date (none, 0,
// beyond 9999): today alone, as this year.
tPledgePeriod PledgePeriod(std::optional<int> pledgeYear, const QDateTime& now);

// The sum of the giver's splits to `account` on gifts dated within the period, in one statement.
qel::db::Currency GivenToPledge(qel::db::Connection& connection, qint32 indivID, const QString& account,
                                const tPledgePeriod& period);

struct tPledgeProgress {
    qel::db::Currency Given;
    qel::db::Currency Balance;      // pledged less given
    qel::db::Currency SuggestedYTD; // this year: the intervals finished times the payment; else the pledge
    qel::db::Currency Ahead;        // given less the suggested; negative when behind
};

tPledgeProgress UpdateProgress(const tPledgeValues& pledge, qel::db::Currency paymentPerPeriod,
                               qel::db::Currency given, const tPledgePeriod& period, const QDateTime& now);

} // namespace qel::contributions
