/*
 * Shows the two pie charts of one breakdown run on two tabs of a dialog and prints whichever tab
 * is current. The dialog keeps its own copy of the run's ranges: the constructor builds both chart
 * views from that copy, and the print step reads the same copy, so the screen and the printout
 * show the same totals. Printing goes through RunReport, whose drawing step calls
 * PrintBreakdownChart with the chart kind chosen before the run starts.
 */
#include "contributions/breakdown/TBreakdownChartForm.h"

#include "platform/ui/ButtonRow.h"
#include "widgets/ReportRequest.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/NamedWidget.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;

namespace {

QChartView* chartView(QWidget* parent, const char* name, QChart* chart)
{
    // The view takes the chart built by the caller. With no rubber band, dragging on the chart
    // neither selects nor zooms.
    auto* view = named(new QChartView(chart, parent), name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setRubberBand(QChartView::NoRubberBand);
    return view;
}

} // namespace

TBreakdownChartForm::TBreakdownChartForm(std::vector<GivingRange> ranges, QWidget* parent)
    : QDialog(parent)
    , ranges_(std::move(ranges))
{
    setObjectName(QStringLiteral("BreakdownChartForm"));
    setWindowTitle(Caption);
    PageControl = named(new QTabWidget(this), "PageControl");
    // The tabs are added givers first and amounts second, and VisibleChart depends on that order:
    // index 0 is Givers and index 1 is Amounts.
    GiversChart = chartView(PageControl, "GiversChart", MakeBreakdownChart(ranges_, BreakdownChartKind::Givers));
    AmountsChart = chartView(PageControl, "AmountsChart", MakeBreakdownChart(ranges_, BreakdownChartKind::Amounts));
    PageControl->addTab(GiversChart, QStringLiteral("Breakdown by Givers"));
    PageControl->addTab(AmountsChart, QStringLiteral("Breakdown by Amounts"));
    PrintButton = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PrintButton);
    CloseButton = qel::ui::addHelpAndClose(*this, *buttons, {}, qel::ui::closeAloneRow()).close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    resize(820, 640);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
}

TBreakdownChartForm::~TBreakdownChartForm() = default;

BreakdownChartKind TBreakdownChartForm::VisibleChart() const
{
    // Only index 1 means Amounts. Any other value, including -1 when the widget has no current
    // tab, reads as Givers.
    return PageControl->currentIndex() == 1 ? BreakdownChartKind::Amounts : BreakdownChartKind::Givers;
}

qel::report::RunResult TBreakdownChartForm::PrintButtonClick()
{
    // The kind is read once, before the run, so the drawing step uses the tab that was current
    // when Print was pressed.
    const BreakdownChartKind kind = VisibleChart();
    return RunReport(qel::report::Destination::Printer, {.caption = Caption, .title = Caption},
                     [this, kind](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
                         PrintBreakdownChart(canvas, ranges_, kind);
                     });
}

void PrintBreakdownChart(qel::report::ReportCanvas& canvas, const std::vector<GivingRange>& ranges, BreakdownChartKind kind)
{
    // A landscape-shaped box across the page, an inch from its top.
    canvas.drawVector(BreakdownChartDrawing(ranges, kind), 0.75, 1.0, 7.75, 6.25);
}

} // namespace qel::contributions
