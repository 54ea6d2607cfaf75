#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

#include "platform/report/Justify.h"

namespace qel::report {

// What one recorded drawing item is; back ends switch on it.
enum class PrimitiveKind : quint8 { Text, Line, Rect, Shade, Image, Barcode, Vector };

// One item of a page. All lengths are inches from the page's top-left corner (origin and
// column offsets are already applied). Fields by kind:
//  Text:    x, y = left end and baseline; width = advance; height = line height; text, font,
//           justify and anchor (the x the text was justified on), tabIndex (the number of tab
//           characters before it on its line, when it was printed through tab stops).
//  Line:    x, y to x2, y2; penWidth.
//  Rect:    x, y, width, height; penWidth; cornerWidth/cornerHeight of rounded corners (0 = square).
//  Shade:   x, y, width, height filled with shade percent (0 white .. 100 black).
//  Image:   x, y, width, height; resource = index into ReportDocument::images().
//  Barcode: x, y (top), width, height; resource = index into ReportDocument::barcodes().
//  Vector:  x, y, width, height of the box a drawing (a chart) is made in, its aspect kept and
//           centred; resource = index into ReportDocument::vectorDrawings().
struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Text;
    Justify justify = Justify::Left;
    quint8 shade = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double x2 = 0;
    double y2 = 0;
    double anchor = 0;
    double penWidth = 0;
    double cornerWidth = 0;
    double cornerHeight = 0;
    int font = -1;
    int resource = -1;
    std::optional<int> tabIndex;
    QString text;
};

} // namespace qel::report
