#pragma once

// A person's attendance bar code, and the label-printer label that carries it: attendance entry
// marks the person present when the code is scanned into its search box.

#include "members/envelopes/EnvelopePrinting.h"

namespace qel::report {
class ReportCanvas;
}

namespace qel::members {

// Code 39 of the "Indiv ID Num" padded to 5 digits, without readable text: narrow bars of 0.012
// inch, 0.35 inch high, its left edge at the current x and its top 0.1 inch above the current
// line's baseline.
void PrintIdBarCode(qel::report::ReportCanvas& canvas, qint64 indivId);

// One label of the label printer's roll: Times New Roman 12 from the top left of the margins that
// `margins` gives (the smaller stock 0.02 from the top and 0.3 from the left, the larger 0.4 from
// the left), the name line (ending at the paper's edge), then the bar code under it. The paper is
// the caller's.
void DrawIdBarCodeLabel(qel::report::ReportCanvas& canvas, AddressLabelSize margins, const QString& nameLine,
                        qint64 indivId);

} // namespace qel::members
