#pragma once

// Where the grids keep their column widths between runs.

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "platform/ui/HistoryLists.h"

#include <optional>

namespace qel::core {

// The grids' layouts file (GridLayouts.ini) in the program folder; nothing while the program has no
// folder.
inline std::optional<qel::ui::HistoryLists> GridLayoutsFile()
{
    if (Program().SystemDir.str().isEmpty())
        return std::nullopt;
    return qel::ui::HistoryLists(FileInFolder(Program().SystemDir.str(), qel::ui::GridLayoutsFileName));
}

} // namespace qel::core
