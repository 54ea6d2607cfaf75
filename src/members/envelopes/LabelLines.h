#pragma once

// The lines of a label: each one ends at the label's edge, and the block of them at its bottom, so
// that a long name or address line, or an address of many lines, never runs onto the next label.

#include <QString>
#include <QStringList>

namespace qel::report {
class ReportCanvas;
}

namespace qel::members {

// A line too long for its label is set smaller, down to this size, and then cut.
inline constexpr double LabelSmallestPoints = 7.0;
// What a line keeps clear of the label's right edge, and a block of lines of its bottom, in
// inches: a sheet fed a little off still prints each line on its own label.
inline constexpr double LabelEdgeMargin = 0.05;

// The lines printed from now on end by a label's right edge, `labelRight` measured like the
// canvas's x (from its origin).
void KeepLinesOnLabel(qel::report::ReportCanvas& canvas, double labelRight);

// Prints `lines` one under the other from the cursor's line, so that the block ends by
// `labelBottom` (measured like the line tops, from the origin): a block too tall for the label at
// the canvas's line spacing is set with its lines closer, down to the type's own height, and then
// in smaller type, a point at a time down to LabelSmallestPoints. When even so not every line finds
// room, the first line (the name) and the last `keptAtBottom` lines (city, state and ZIP, and the
// country of an address abroad) keep their places and the lines between them give way, from the
// bottom of the middle up (with room for one line only, that is the first). A line left out and a
// line cut at the edge (KeepLinesOnLabel) are named among the canvas's left-out lines as lines of
// `label`, for the run to tell at its end, on the `stock` ("label", "card"). The canvas's type size
// and line spacing are its own again afterwards; the cursor stands below the block.
void PrintLabelLines(qel::report::ReportCanvas& canvas, const QStringList& lines, double labelBottom,
                     const QString& label, int keptAtBottom = 1, const QString& stock = QStringLiteral("label"));

// A label of a sheet as the run's end names it: its number (counted down each column, as the
// starting label is), its page and the name on it.
QString SheetLabelName(int number, int page, const QString& name);

} // namespace qel::members
