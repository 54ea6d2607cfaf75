#pragma once

#include <optional>
#include <vector>

#include "platform/report/ReportDocument.h"

namespace qel::report {

// The text of a page read back as lines, for the flow writers (RTF, plain text): items whose
// baselines are close (a superscript included) form one line, ordered left to right.
struct FlowLine {
    double baseline = 0;
    double height = 0;  // the tallest item's line height
    std::vector<const Primitive*> items;
};

std::vector<FlowLine> flowLines(const std::vector<Primitive>& items);

// Where the leftmost text of the whole document starts, the left edge the flow writers measure
// from; none in a document without texts.
std::optional<double> leftmostText(const ReportDocument& document);

// Whether `next` continues `previous` directly (the next style run of the same piece of text).
bool continuesRun(const Primitive& previous, const Primitive& next);

// Empty lines to put between two consecutive lines so that a larger gap survives in the file.
int blankLinesBetween(const FlowLine& previous, const FlowLine& next);

} // namespace qel::report
