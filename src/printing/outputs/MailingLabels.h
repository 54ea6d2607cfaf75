#pragma once

#include "printing/outputs/LabelSheet.h"

namespace qel::printing {

class PrintRunContext;

// "Mailing Labels": one address label per name (or per couple) on laser or inkjet sheets, 2 or 3
// across from the starting label, or on the label printer's roll, one label a page.

void PrintMailingLabels(PrintRunContext& run);
void PrintDymoLabels(PrintRunContext& run);

// The frame of the sheet labels (margins, the one tab stop of a label's width) and their positions
// from the starting label, with this workstation's label offsets.
LabelSheet StartLabelSheets(PrintRunContext& run);

// The totals line of a run of sheet labels, when the run was not aborted and "Print Totals" is
// ticked, after `emptyLines` empty lines: below the last label's lines when that label has room
// for them, else on the next label, so that it never ends past a label.
void PrintLabelTotals(PrintRunContext& run, LabelSheet& sheet, int emptyLines);

} // namespace qel::printing
