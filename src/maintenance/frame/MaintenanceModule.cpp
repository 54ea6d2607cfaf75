/*
 * Swaps the program's active module code for the object's lifetime: the constructor saves the
 * current code and sets the new one, and the destructor puts the saved code back.
 */
#include "maintenance/frame/MaintenanceModule.h"
#include "core/ProgramState.h"

namespace qel::maintenance {

MaintenanceModule::MaintenanceModule(qel::core::TModuleCode code)
    : found_(qel::core::Program().ActiveModule)
{
    qel::core::Program().ActiveModule = code;
}

MaintenanceModule::~MaintenanceModule()
{
    qel::core::Program().ActiveModule = found_;
}

} // namespace qel::maintenance
