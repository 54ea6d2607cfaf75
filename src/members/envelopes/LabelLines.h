#pragma once

// The lines of a label: each one ends at the label's edge, so that a long name or address line
// never runs onto the next label.

namespace qel::report {
class ReportCanvas;
}

namespace qel::members {

// A line too long for its label is set smaller, down to this size, and then cut.
inline constexpr double LabelSmallestPoints = 7.0;
// What a line keeps clear of the label's right edge, in inches.
inline constexpr double LabelEdgeMargin = 0.05;

// The lines printed from now on end by a label's right edge, `labelRight` measured like the
// canvas's x (from its origin).
void KeepLinesOnLabel(qel::report::ReportCanvas& canvas, double labelRight);

} // namespace qel::members
