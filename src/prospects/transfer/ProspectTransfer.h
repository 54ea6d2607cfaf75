#pragma once

// The work of the interest file's delete or transfer dialog on stored rows, through tables of its
// own: a prospect household moved into the membership, or some or all of its people deleted.
// Each runs in one transaction: everything or nothing is changed, and a failure throws
// qel::db::Error with the message the user sees.

#include "members/household/DeleteFamilyWork.h"

namespace qel::prospects {

struct TransferOptions {
    bool markAsMemberHousehold = false;    // "Member Household"
    bool transferPersonalInfo = false;     // the prospect rows' personal fields into Individuals
    bool includeFamilyInDirectory = false; // household and members in the directory
    bool frontDesk = false;                // "Front Desk OK"
};

// The household leaves the interest file ("Interest File Family" False) with what the options
// ask. "Transfer personal info" copies "Family Status", "Marital Status", "Gender", "Occupation"
// and "Retired" of a member's prospect row, each only when the prospect row holds a value, so
// that a blank prospect field keeps what the person row holds. The people keep their prospect
// status and prospect rows.
void TransferProspectFamily(qel::db::Connection& connection, qint32 familyId, const TransferOptions& options);

// Deletes the ticked members of the household (`ticked` by line of `lines`), and the household
// when every line is ticked and no member is left: what the records window's delete does, with
// nothing archived. The members' current lists go with them, their history stays.
members::DeleteOutcome DeleteProspects(qel::db::Connection& connection, qint32 familyId, const QList<members::DeleteLine>& lines,
                              const QList<bool>& ticked);

} // namespace qel::prospects
