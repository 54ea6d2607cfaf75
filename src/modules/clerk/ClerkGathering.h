#pragma once

// What the clerk's membership report reads from the set for one period: who came in (joined in
// the period), who went out (archived in the period), the membership at the start, and which
// families' tracked addresses changed. Every value goes into the statements bound.
//
// Membership at the start: the people whose status is in the members list and who joined before
// the start (or have no joining date), plus everyone archived in the period or after it, whatever
// their former status. At the end: start + incoming - outgoing.

#include "modules/clerk/ClerkText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::modules {

struct ClerkPeriod {
    QDate start;
    QDate end;
    std::optional<QString> affiliation;  // only people (and log rows) of this affiliation
};

struct ClerkIncoming {
    QString firstName;
    QString lastName;
    QDate birth;
    QDate baptism;
    QDate joining;
    QString joiningMethod;
    QString joiningSpecifics;
    ClerkAddress address;  // the family's residence
};

struct ClerkOutgoing {
    QString firstName;
    QString lastName;
    QString clerkComments;
    ClerkAddress address;  // as archived
    QDate birth;
    QString leaveReason;
    QDate archiveDate;
};

struct ClerkAddressChange {
    qint32 familyId = 0;
    QString familyName;    // as logged
    ClerkAddress logged;   // the old address
    QDate dateAdded;
    // The family as it is now; nothing when it is no longer on file.
    std::optional<QString> currentFamilyName;
    ClerkAddress current;
};

struct ClerkGathering {
    qint32 priorMembership = 0;
    qint32 incomingCount = 0;
    qint32 outgoingCount = 0;
    qint32 addressChangeCount = 0;
    // Incoming people whose joining method is an item of the joining-method list.
    qint32 listedMethodCount = 0;
    // The joining-method and leave-reason lists counted by, and one counter per item, in order.
    QStringList joiningMethods;
    QStringList leaveReasons;
    QList<qint32> incomingByMethod;
    QList<qint32> outgoingByReason;

    QList<ClerkIncoming> incoming;        // by last name (any case), then first name
    QList<ClerkOutgoing> outgoing;        // the same
    QList<ClerkAddressChange> addressChanges;  // by family name

    qint32 closingMembership() const { return priorMembership + incomingCount - outgoingCount; }
};

// The five gatherings in their order: members at the start, incoming, outgoing, archived after
// the period, address changes. `members` are the statuses that count as members.
ClerkGathering GatherClerkReport(qel::db::Connection& connection, const ClerkPeriod& period, const QStringList& members,
                                 const QStringList& joiningMethods, const QStringList& leaveReasons);

} // namespace qel::modules
