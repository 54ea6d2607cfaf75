/*
 * Adds this session's new records to the stored tally, capped at the largest 32-bit value.
 */
#include "core/shutdown/RecordTally.h"

#include <algorithm>
#include <limits>

namespace qel::core {

std::optional<std::int32_t> RecordTallyAfterSession(std::int32_t currentRecordTalley,
                                                    std::int32_t recordsAddedCount)
{
    // A negative count is treated like zero: nothing is posted.
    if (recordsAddedCount <= 0)
        return std::nullopt;
    // The sum is done in 64 bits so it cannot wrap. Example: 2147483640 + 20 gives 2147483660,
    // which is capped to 2147483647.
    const std::int64_t sum = std::int64_t{currentRecordTalley} + recordsAddedCount;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

} // namespace qel::core
