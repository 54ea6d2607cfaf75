#include "platform/db/SqliteBusyWait.h"

#include "platform/db/SqliteHandle.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace qel::db {

namespace {

using Clock = std::chrono::steady_clock;

// Called by the engine each time the file is still held; `tries` is 0 at the first call of one
// wait. A connection is used by one thread at a time, so the wait's start lives with the thread.
int waitABit(void*, int tries)
{
    thread_local Clock::time_point started;
    const Clock::time_point now = Clock::now();
    if (tries == 0)
        started = now;
    else if (now - started >= std::chrono::milliseconds(SqliteBusyTimeoutMs))
        return 0;
    // Most holds are one commit: look again soon; a longer one is polled each millisecond.
    std::this_thread::sleep_for(tries < 20 ? std::chrono::microseconds(100) : std::chrono::microseconds(1000));
    return 1;
}

} // namespace

void installBusyWait(const QSqlDatabase& database)
{
    if (sqlite3* db = sqliteHandle(database))
        sqlite3_busy_handler(db, waitABit, nullptr);
}

} // namespace qel::db
