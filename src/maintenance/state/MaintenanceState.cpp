#include "maintenance/state/MaintenanceState.h"

namespace qel::maintenance {

MaintenanceState& Maintenance()
{
    static MaintenanceState state;
    return state;
}

} // namespace qel::maintenance
