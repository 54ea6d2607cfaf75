#pragma once

// Who gave to one contribution account within a period: the people (one row each, in name order)
// for the name list and the address forms, and the gift lines of the year so far for the
// name-and-amount list. Both ends of the period count.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

struct AccConGiver {
    qint32 IndivID = 0;
    QString GoesBy;
    QString LastName;
    QString FirstName;
};

struct AccConLine {
    qint32 IndivID = 0;
    QString GoesBy;
    QString LastName;
    QDate ConDate;
    qel::db::Currency Amount;
};

// Everyone with a split of `account` in a gift dated from `from` to `to`, once, by last and first
// name (people of the same name stay apart).
std::vector<AccConGiver> AccountContributors(qel::db::Connection& connection, const QString& account,
                                             const QDate& from, const QDate& to);

// Every split of `account` in a gift dated from 1 January of `from`'s year to `to`, by last and first
// name, each person's lines together.
std::vector<AccConLine> AccountContributionLines(qel::db::Connection& connection, const QString& account,
                                                 const QDate& from, const QDate& to);

class GiverRecords;

// The person's statement addressee and the family's statement address: the first street line, the
// second when not empty, and "City ST Zip" when the city is not empty or `cityLineAlways`.
QStringList AccConAddressBlock(const GiverRecords& records, qint32 indivID, bool withTitles, bool cityLineAlways);

} // namespace qel::contributions
