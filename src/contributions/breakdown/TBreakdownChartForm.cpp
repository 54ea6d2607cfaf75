#include "contributions/breakdown/TBreakdownChartForm.h"

#include "platform/report/ReportCanvas.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using qel::ui::named;
using qel::ui::namedButton;

namespace {

QChartView* chartView(QWidget* parent, const char* name, QChart* chart)
{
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
    GiversChart = chartView(PageControl, "GiversChart", MakeBreakdownChart(ranges_, BreakdownChartKind::Givers));
    AmountsChart = chartView(PageControl, "AmountsChart", MakeBreakdownChart(ranges_, BreakdownChartKind::Amounts));
    PageControl->addTab(GiversChart, QStringLiteral("Breakdown by Givers"));
    PageControl->addTab(AmountsChart, QStringLiteral("Breakdown by Amounts"));
    PrintButton = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print"));
    CloseButton = namedButton(this, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PrintButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    resize(820, 640);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

TBreakdownChartForm::~TBreakdownChartForm() = default;

BreakdownChartKind TBreakdownChartForm::VisibleChart() const
{
    return PageControl->currentIndex() == 1 ? BreakdownChartKind::Amounts : BreakdownChartKind::Givers;
}

qel::report::RunResult TBreakdownChartForm::PrintButtonClick()
{
    qel::report::RunOptions options;
    options.destination =
        previewHandler ? qel::report::Destination::Preview : qel::report::reachableDestination(printDestination);
    options.title = Caption;
    qel::report::ReportRun run(options);
    if (previewHandler)
        run.setPreviewHandler(previewHandler);
    const BreakdownChartKind kind = VisibleChart();
    const qel::report::RunResult result = run.execute(
        [this, kind](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { PrintBreakdownChart(canvas, ranges_, kind); });
    if (result.outcome == qel::report::RunOutcome::Failed)
        qel::ui::prompts().error(Caption, result.message);
    return result;
}

void PrintBreakdownChart(qel::report::ReportCanvas& canvas, const std::vector<GivingRange>& ranges, BreakdownChartKind kind)
{
    // A landscape-shaped box across the page, an inch from its top.
    canvas.drawVector(BreakdownChartDrawing(ranges, kind), 0.75, 1.0, 7.75, 6.25);
}
