#include "printing/outputs/AttendanceBarCodes.h"

#include "core/ProgramState.h"
#include "core/schema/CommonNames.h"
#include "printing/outputs/EachName.h"

#include "core/settings/TLocalPreferences.h"
#include "members/envelopes/AddressSheets.h"
#include "members/envelopes/IdBarCodeLabel.h"
#include "members/envelopes/LabelLines.h"
#include "platform/report/ReportCanvas.h"

#include <functional>

namespace qel::printing {

using namespace qel::members;
using qel::core::schema::IndivIdField;

using qel::report::ReportCanvas;

namespace {

// Where the text of each card or label starts, and where the card or label itself lies across the
// sheet (its left edge, the step to the next column's, its width).
struct SheetLayout {
    int columns, rows;
    double left, top, columnStep, rowStep;
    double boxLeft, boxStep, boxWidth;
    double boxRight(int column) const { return boxLeft + column * boxStep + boxWidth; }
};

// Business cards of 3-1/2 x 2 inches, two across from 0.75 inch.
constexpr SheetLayout CardSheet{2, 5, 0.85, 0.7, 3.5, 2.0, 0.75, 3.5, 3.5};
constexpr LabelGeometry ThreeUp = LabelGeometryOf(LabelStock::ThreeUp);
constexpr SheetLayout ThreeUpSheet{3, 10, 0.35, 0.66, 2.775, 1.0, ThreeUp.labelLeft, ThreeUp.columnStep, ThreeUp.labelWidth};

int columnOf(const SheetLayout& layout, int index)
{
    return index % (layout.columns * layout.rows) / layout.rows;
}

SheetPlace placeOn(const SheetLayout& layout, int index)
{
    const int perSheet = layout.columns * layout.rows;
    const int onSheet = index % perSheet;
    const int column = onSheet / layout.rows;
    const int row = onSheet % layout.rows;
    return {index / perSheet, QPointF(layout.left + column * layout.columnStep, layout.top + row * layout.rowStep)};
}

// The cards' and labels' loop: each name that passes the filters gets the next place of the
// sheet; `draw` prints its lines from the place's home position.
void sheetLoop(PrintRunContext& run, const SheetLayout& layout, const std::function<void()>& draw)
{
    ReportCanvas& canvas = run.canvas();
    canvas.clearTabs();
    canvas.setMargins(0, 0, 0.15, 0);
    ForEachPassingName(run, [&](int index) {
        const SheetPlace place = placeOn(layout, index);
        if (index > 0 && place.sheet != placeOn(layout, index - 1).sheet)
            canvas.newPage();
        run.BuildPersonNameLine();
        canvas.setOrigin(place.origin.x() + qel::core::Program().GlobalLocalPreferences.LabelOffsetLeft(),
                         place.origin.y() + qel::core::Program().GlobalLocalPreferences.LabelOffsetTop());
        canvas.home();
        KeepLinesOnLabel(canvas, layout.boxRight(columnOf(layout, index)) - place.origin.x());
        draw();
    });
    canvas.setOrigin(0, 0);
    canvas.setTextLimit(std::nullopt);
}

void nameAndBarCode(PrintRunContext& run)
{
    run.canvas().println(run.CurrentNameLine);
    PrintAttendanceBarCode(run);
}

} // namespace

SheetPlace BarCodeCardPlace(int index)
{
    return placeOn(CardSheet, index);
}

SheetPlace BarCodeLabelPlace(int index)
{
    return placeOn(ThreeUpSheet, index);
}

void PrintAttendanceBarCode(PrintRunContext& run)
{
    PrintIdBarCode(run.canvas(), run.RowInt(IndivIdField));
}

void PrintBarCodeCards(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    const bool churchAddress = run.choices().barCodeChurchAddress;
    const auto& address = run.choices().returnAddress;
    sheetLoop(run, CardSheet, [&] {
        if (churchAddress) {
            canvas.setBold(true);
            canvas.println(address[0]);
            canvas.setBold(false);
            for (size_t line = 1; line < address.size(); ++line)
                canvas.println(address[line]);
            if (!address[3].isEmpty())
                canvas.println();
        }
        nameAndBarCode(run);
    });
}

void PrintBarCodeLabels(PrintRunContext& run)
{
    sheetLoop(run, ThreeUpSheet, [&] { nameAndBarCode(run); });
}

void PrintBarCodeDymo(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    const AddressLabelSize size = run.choices().labelSize;
    canvas.setPageSetup(AddressLabelPage(size));
    // The roll honours the filters, the counters and "&Abort Printing" as the sheets do; an
    // empty selection prints no label.
    ForEachPassingName(run, [&](int index) {
        if (index > 0)
            canvas.newPage();
        run.BuildPersonNameLine();
        DrawIdBarCodeLabel(canvas, size, run.CurrentNameLine, run.RowInt(IndivIdField));
    });
}

} // namespace qel::printing
