#pragma once

// Moving the fields of an earlier version's settings record into the current one, byte for byte.
// A text keeps its length byte; a length beyond the field's room is taken as that room, so that
// nothing of the next field comes along.

#include "platform/text/FixedRecord.h"

namespace qel::maintenance {

void CopyRecordBytes(const qel::text::FixedRecord& from, int at, qel::text::FixedRecord& to, int current, int width);
void ZeroRecordBytes(qel::text::FixedRecord& to, int current, int width);
// A text of `fromCapacity` characters at `at` into one of `toCapacity` (not less) at `current`;
// the bytes after the text are zeroed.
void CopyRecordText(const qel::text::FixedRecord& from, int at, int fromCapacity, qel::text::FixedRecord& to,
                    int current, int toCapacity);

} // namespace qel::maintenance
