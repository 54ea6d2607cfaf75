#pragma once

// How a save of a record shared by every workstation of a set keeps what the others saved: only
// the fields the window changed are written, onto the record as it is stored at the save, and a
// field that another workstation changed since the window showed it is not taken.

#include "platform/text/FixedRecord.h"
#include "platform/text/RecordFields.h"

#include <QStringList>

#include <span>

namespace qel::core {

struct RecordMerge {
    qel::text::FixedRecord record; // what to store
    QStringList refusals;          // one message per field refused, in the bound boxes' words
};

// `stored` as read at the save, `shown` as the window showed it, `edited` as the user left it: the
// record to store holds `edited`'s value of each field it changed from `shown`, and `stored`'s of
// every other. A changed field whose stored value is no longer the one shown keeps the stored
// value, and its refusal names it by its caption with both values ("Stored now / Shown here
// before"). All three records have one size; `fields` are theirs.
RecordMerge MergeRecordChanges(const qel::text::FixedRecord& stored, const qel::text::FixedRecord& shown,
                               const qel::text::FixedRecord& edited, std::span<const qel::text::RecordField> fields);

} // namespace qel::core
