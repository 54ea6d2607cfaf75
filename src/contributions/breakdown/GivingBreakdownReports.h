#pragma once

// The printed giving breakdown: the numeric summary of the ranges, and the givers of each range
// with or without their amounts. The summary prints the run's own totals; the name lists show a
// gift line under every range that holds its amount, so overlapping ranges list it more than once.

#include "contributions/breakdown/GivingRanges.h"
#include "members/envelopes/AddressSheets.h"

namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

struct BreakdownHeading {
    // Empty for all giving combined.
    QString Account;
    QString FromText;
    QString ToText;
    QString ReportDateText;
    // The line the report ends with: what it leaves out (GiversNotCountedLine); empty when nothing.
    QString NotCounted;
};

void PrintNumericSummary(qel::report::ReportCanvas& canvas, const BreakdownHeading& heading,
                         const std::vector<GivingRange>& ranges);

// With one account the lines end without it.
void PrintBreakdownWithNames(qel::report::ReportCanvas& canvas, const BreakdownHeading& heading,
                             const std::vector<GivingRange>& ranges, const std::vector<GiftLine>& lines,
                             bool withAmounts, const members::SheetLoop& loop = {});

} // namespace qel::contributions
