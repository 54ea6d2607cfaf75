#pragma once

// The companion programs' program-wide values, in one place.

#include <QtGlobal>

namespace qel::companions {

struct CompanionsState {
    // The idle interval in force for the run (milliseconds): see LogoutInterval.h.
    qint32 LogoutInterval = 0;
};

// The running program's one copy; each case of a test program starts with a fresh one.
CompanionsState& Companions();

} // namespace qel::companions
