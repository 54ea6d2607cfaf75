#include "maintenance/frame/MaintenanceModule.h"

namespace qel::maintenance {

MaintenanceModule::MaintenanceModule(qel::core::TModuleCode code)
    : found_(qel::core::ActiveModule)
{
    qel::core::ActiveModule = code;
}

MaintenanceModule::~MaintenanceModule()
{
    qel::core::ActiveModule = found_;
}

} // namespace qel::maintenance
