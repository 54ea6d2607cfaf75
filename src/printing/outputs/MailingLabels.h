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

} // namespace qel::printing
