/*
 * Gives the program's data module's tbIndivInfo table, dereferencing DM and that pointer.
 */
#include "core/data/OpenTables.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"

namespace qel::core {

qel::db::Table& Individuals()
{
    return *Program().DM->tbIndivInfo;
}

} // namespace qel::core
