#pragma once

// The printout of the general system reports: the account totals in one of three forms, a
// heading with an optional headline on every page, every n-th line shaded from the first, and a
// bold total line.

#include "contributions/reports/GenSysTotals.h"

#include <QString>

namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

enum class tGenSysForm { YearToDateSummary, ReportPeriodOnly, YearToDateOnly };

struct tGenSysPrint {
    tGenSysForm Form = tGenSysForm::YearToDateSummary;
    bool AllAccounts = false;  // else only the accounts the form's columns show as non-zero
    QString Headline;
    int LineShading = 0;  // percent
    int Frequency = 0;    // 0: no shading
    double TopMargin = 0.5;
    double BottomMargin = 0.75;
    QString FontName = QStringLiteral("Courier New");
    double FontSize = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// Whether the line counted `line` (from 0) of the printed accounts is shaded.
bool GenSysLineShaded(int line, int frequency);

void DrawGenSysReport(qel::report::ReportCanvas& canvas, const tGenSysTotals& totals, const tGenSysPrint& print);

} // namespace qel::contributions
