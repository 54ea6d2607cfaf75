#pragma once

// The two lists of the account contributors window: the contributors' names, and their names with
// what they gave before the period (within its year), in it, and the two together.

#include "contributions/accountcontrib/AccountContributors.h"
#include "members/envelopes/AddressSheets.h"

namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

// What the lists' headings print, the dates as their boxes show them.
struct AccConListHeading {
    QString Account;
    QString FromText;
    QString ToText;
    QString ReportDateText;
    double TopMargin = 0.5;
    double BottomMargin = 0.5;
};

void PrintAccConNameList(qel::report::ReportCanvas& canvas, const AccConListHeading& heading,
                         const std::vector<AccConGiver>& givers, const members::SheetLoop& loop = {});

// One line per person: gifts before `periodStart` are prior activity, the others the period's.
// `notCounted` (GiversNotCountedLine) goes under the totals when there is one. Nothing is printed
// without lines.
void PrintAccConNameAndAmountList(qel::report::ReportCanvas& canvas, const AccConListHeading& heading,
                                  const std::vector<AccConLine>& lines, const QDate& periodStart,
                                  const members::SheetLoop& loop = {}, const QString& notCounted = {});

} // namespace qel::contributions
