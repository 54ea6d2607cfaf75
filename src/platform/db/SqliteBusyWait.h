#pragma once

// How a SQLite connection waits while another connection of the set holds the file. The engine's
// own timed wait sleeps in growing steps (up to a tenth of a second at a time), so a reader that
// met a commit of a few milliseconds slept far longer than the commit took, and a writer waiting
// for readers to finish kept every new reader out while it slept. This wait looks again every
// fraction of a millisecond, then every millisecond, and gives up after the same overall time.

#include <QSqlDatabase>

namespace qel::db {

// How long a statement waits for the file before it fails as busy.
inline constexpr int SqliteBusyTimeoutMs = 5000;

// Puts the short-step wait of SqliteBusyTimeoutMs on an open SQLite connection (one with a handle).
void installBusyWait(const QSqlDatabase& database);

} // namespace qel::db
