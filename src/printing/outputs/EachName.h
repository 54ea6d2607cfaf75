#pragma once

#include "printing/outputs/PrintRunContext.h"

namespace qel::printing {

// The loop of the printouts that give each name a card, a label or a page of its own: the
// counters start at 0, every name that passes the filters is counted and drawn, "&Abort
// Printing" ends the loop, and the progress bar is filled at the end. `draw` gets the 0-based
// number of the name among those drawn.
template <typename Draw>
void ForEachPassingName(PrintRunContext& run, Draw draw)
{
    run.ResetNamesPrinted();
    int drawn = 0;
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters())
            continue;
        run.CountName();
        draw(drawn++);
    }
    run.ProgressToEnd();
}

} // namespace qel::printing
