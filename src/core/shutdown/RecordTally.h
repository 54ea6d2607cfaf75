#pragma once

#include <cstdint>
#include <optional>

namespace qel::core {

// The "Current Record Talley" to post when the main window closes: the stored tally plus the people
// added in this session. Nothing when no one was added, so that BackupInfo is left untouched.
// The sum stops at the largest 32-bit value instead of wrapping round to a negative tally.
std::optional<std::int32_t> RecordTallyAfterSession(std::int32_t currentRecordTalley,
                                                    std::int32_t recordsAddedCount);

} // namespace qel::core
