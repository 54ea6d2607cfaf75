#pragma once

// The data module's open tables that the windows of several subsystems work on.

#include "core/ProgramState.h"
#include "core/data/TDM.h"

namespace qel::core {

// The people of the open data set (Individuals, the data module's tbIndivInfo).
inline qel::db::Table& Individuals()
{
    return *Program().DM->tbIndivInfo;
}

} // namespace qel::core
