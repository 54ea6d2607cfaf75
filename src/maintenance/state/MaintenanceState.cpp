/*
 * Keeps one program-wide MaintenanceState and registers a reset with ProcessState that replaces it
 * with an all-null one.
 */
#include "maintenance/state/MaintenanceState.h"

#include "platform/text/ProcessState.h"

namespace qel::maintenance {

MaintenanceState& Maintenance()
{
    static MaintenanceState state;
    return state;
}

namespace {
const qel::text::ProcessState maintenanceState("Maintenance()", [] { Maintenance() = MaintenanceState{}; });
} // namespace

} // namespace qel::maintenance
