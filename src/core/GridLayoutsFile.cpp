/*
 * Gives the grid layouts file in Program().SystemDir as a HistoryLists, or nothing while SystemDir
 * is empty.
 */
#include "core/GridLayoutsFile.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"

namespace qel::core {

std::optional<qel::ui::HistoryLists> GridLayoutsFile()
{
    if (Program().SystemDir.str().isEmpty())
        return std::nullopt;
    return qel::ui::HistoryLists(FileInFolder(Program().SystemDir.str(), qel::ui::GridLayoutsFileName));
}

} // namespace qel::core
