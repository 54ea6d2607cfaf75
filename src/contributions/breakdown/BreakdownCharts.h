#pragma once

// The two pie charts of the giving breakdown: the number of gift lines and the amount given in
// each range that has gifts, each slice labelled with its range and its value.

#include "contributions/breakdown/GivingRanges.h"

#include "platform/report/ReportDocument.h"

class QChart;

namespace qel::contributions {

enum class BreakdownChartKind { Givers, Amounts };

// "$#,##0.###": grouped dollars with up to three decimals, trailing zeros left off.
QString ChartMoneyText(const qel::db::Currency& amount);

// A new chart (the caller owns it) of the ranges with gifts.
QChart* MakeBreakdownChart(const std::vector<GivingRange>& ranges, BreakdownChartKind kind);

// The chart laid out at `size` pixels, as a drawing for the report document.
qel::report::VectorDrawing BreakdownChartDrawing(const std::vector<GivingRange>& ranges, BreakdownChartKind kind,
                                                 const QSizeF& size = QSizeF(900, 675));

} // namespace qel::contributions
