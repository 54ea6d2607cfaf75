#pragma once

// While a Utilities window that changes many rows is open, the data module's rules act as under
// no window: only a person's "Last Update" (or as under the code given, such as the importers').
// Held by the window; its end gives back the code found, so a code left by a window already closed
// never acts on the rows changed here.

#include "core/ModuleCode.h"

namespace qel::maintenance {

class MaintenanceModule {
public:
    explicit MaintenanceModule(qel::core::TModuleCode code = qel::core::amMaintenance);
    ~MaintenanceModule();
    MaintenanceModule(const MaintenanceModule&) = delete;
    MaintenanceModule& operator=(const MaintenanceModule&) = delete;

private:
    qel::core::TModuleCode found_;
};

} // namespace qel::maintenance
