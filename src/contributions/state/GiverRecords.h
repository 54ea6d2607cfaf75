#pragma once

// The shared contribution routines as the contribution windows and reports call them: the
// statement name and address of a giver found by number, and the suggested payment of a pledge,
// leaving their results in the program-wide values of ContributionsState.
//
// The people and families are read by key through GiverRecords, never by moving the data module's
// shared tables: a statement run calls these for thousands of givers while its own cursors walk.
// A number that finds nothing says so (false) and leaves empty results, never another row's.

#include "contributions/giving/ContribDates.h"
#include "contributions/giving/StatementAddress.h"
#include "contributions/giving/StatementNames.h"
#include "contributions/giving/SuggestedPayment.h"

#include <QStringList>

#include <memory>

namespace qel::db {
class Connection;
class Dataset;
} // namespace qel::db

namespace qel::contributions {

// Reads givers and families by key on a connection of the set, through statements the connection
// keeps prepared.
class GiverRecords {
public:
    explicit GiverRecords(qel::db::Connection& connection) : connection_(connection) {}

    std::optional<tGiver> Giver(qint32 indivID) const;
    // The family's members in rank order.
    QList<tGiver> FamilyMembers(qint32 familyID) const;
    std::optional<tFamilyAddresses> FamilyAddresses(qint32 familyID) const;

private:
    qel::db::Connection& connection_;
};

// The giver of the current row of a people table or query.
tGiver GiverOfRow(const qel::db::Dataset& people);

// Husband and wife of the giver's family into HusbandNameParts and WifeNameParts, and their
// statement name into `nameText`; without either, the giver's own name. False (and `nameText`
// empty) when no such giver exists.
bool HusbandWifeName(const GiverRecords& records, qint32 indivID, bool withTitle, QString& nameText);
// The giver's statement name by "Address Statement To" into `nameText`, and StatementEnvNum. False
// when no such giver exists: `nameText` empty and StatementEnvNum 0.
bool StatementAddressee(const GiverRecords& records, qint32 indivID, bool withTitle, QString& nameText);
// The family's statement address into the five statement address values; false (all empty) when
// no such family exists.
bool LoadStatementAddress(const GiverRecords& records, qint32 familyID);

// The suggested payment of the current row of a pledges table, at PledgePaymentPerPeriod.
qel::db::Currency SuggestedYTDPayment(const qel::db::Dataset& pledge,
                                      const QDateTime& now = QDateTime::currentDateTime());

} // namespace qel::contributions
