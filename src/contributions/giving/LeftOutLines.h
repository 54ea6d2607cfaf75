#pragma once

// The lines a report prints under its total for what the total leaves out (NotCountedLine and
// the like): each wrapped between `left` and `right` (inches from the page's left edge) in the
// current font, so that a long one breaks at a word rather than running off the page, and
// `newPage` (a continuation page of the report) started first where no line is left.

#include <QStringList>

#include <functional>

namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

void PrintLeftOutLines(qel::report::ReportCanvas& canvas, const QStringList& lines, double left, double right,
                       const std::function<void()>& newPage);
// The lines PrintLeftOutLines takes for `lines` in the current font: the room a report keeps under
// its last line, so that its totals and what they leave out are not left alone on a page.
int LeftOutLineCount(qel::report::ReportCanvas& canvas, const QStringList& lines, double left, double right);

} // namespace qel::contributions
