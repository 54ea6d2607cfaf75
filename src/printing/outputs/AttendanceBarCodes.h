#pragma once

#include <QPointF>

namespace qel::printing {

class PrintRunContext;

// "Bar Codes for Attendance": each selected person's ID as a Code 39 bar code that attendance
// entry reads back, with the name, on business cards, 3-up labels or the label printer's roll.

void PrintBarCodeCards(PrintRunContext& run);
void PrintBarCodeLabels(PrintRunContext& run);
void PrintBarCodeDymo(PrintRunContext& run);
// The current row's bar code below the current line, from the current print position.
void PrintAttendanceBarCode(PrintRunContext& run);

// Where the n-th card or label (0-based) of a run goes: its sheet (0-based) and its origin on
// the sheet before the workstation's label offsets. Cards: two columns of five; labels: three
// columns of ten; each filled down the first column first.
struct SheetPlace {
    int sheet = 0;
    QPointF origin;
};
SheetPlace BarCodeCardPlace(int index);
SheetPlace BarCodeLabelPlace(int index);

} // namespace qel::printing
