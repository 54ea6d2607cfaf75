#pragma once

// Where the grids keep their column widths between runs.

#include "platform/ui/HistoryLists.h"

#include <optional>

namespace qel::core {

// The grids' layouts file (GridLayouts.ini) in the program folder; nothing while the program has no
// folder.
std::optional<qel::ui::HistoryLists> GridLayoutsFile();

} // namespace qel::core
