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

#include "platform/db/HeldRows.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/SelectStatement.h"

#include <QList>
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
    explicit GiverRecords(qel::db::Connection& connection);

    // The givers a run will name, in its order: a giver not yet read is read with the next of them,
    // a batch at a time, with their households' addresses (and members, when a member is first
    // asked for), a few statements a batch rather than a few a giver. A run whose order grows (its
    // first batch of givers first) names them again.
    void expectGivers(const QList<qint32>& indivIDs);

    std::optional<tGiver> Giver(qint32 indivID) const;
    // The family's members in rank order.
    QList<tGiver> FamilyMembers(qint32 familyID) const;
    std::optional<tFamilyAddresses> FamilyAddresses(qint32 familyID) const;

private:
    // A run meets each giver once, in its order: what it read before is behind it, so one batch is
    // held, and the run's memory does not grow with the set.
    template <typename Row>
    using Held = qel::db::HeldRows<Row, 1>;

    void readBatch(const QList<qint32>& indivIDs) const;

    qel::db::RowsByKey ahead_;
    // What the batches read hold; a key read without a row has none.
    mutable Held<std::optional<tGiver>> givers_;
    mutable Held<std::optional<tFamilyAddresses>> addresses_;
    mutable Held<QList<tGiver>> members_;
    // The households of the last batch of givers, whose members are read when one is first asked.
    mutable QList<qint32> membersAhead_;
    // The reads by a batch of keys.
    const qel::db::SelectStatement giversRead_;
    const qel::db::SelectStatement membersRead_;
    const qel::db::SelectStatement addressesRead_;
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
