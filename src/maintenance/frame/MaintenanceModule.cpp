#include "maintenance/frame/MaintenanceModule.h"

namespace qel::maintenance {

MaintenanceModule::MaintenanceModule()
    : found_(qel::core::ActiveModule)
{
    qel::core::ActiveModule = qel::core::amMaintenance;
}

MaintenanceModule::~MaintenanceModule()
{
    qel::core::ActiveModule = found_;
}

} // namespace qel::maintenance
