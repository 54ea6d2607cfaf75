#pragma once

// The names of a server set's own lock functions (see ServerTableLocks.h and RowHolds.h), as the
// lock statements call them.

namespace qel::db {

inline constexpr const char* LockKeyFunction = "qel_table_lock_key";  // (name) the key, or an error
inline constexpr const char* TryLockFunction = "qel_try_table_lock";  // (name, sole) whether taken
inline constexpr const char* UnlockFunction = "qel_table_unlock";     // (name, sole) whether held
inline constexpr const char* RowHoldFunction = "qel_hold_rows";       // (table, key field, key) whether any

} // namespace qel::db
