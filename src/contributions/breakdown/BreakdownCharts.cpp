/*
 * Builds the giving-breakdown pie charts and wraps them as drawings for the report document.
 * MakeBreakdownChart turns the ranges into one pie series, skipping every range whose total given
 * is zero or below, and labels each slice with its range and either its count of gift lines or its
 * amount as ChartMoneyText writes it. BreakdownChartDrawing keeps its own copy of the ranges and,
 * each time the drawing is painted, builds a fresh chart in a local scene and renders it into the
 * painter's target.
 */
#include "contributions/breakdown/BreakdownCharts.h"

#include <QChart>
#include <QGraphicsScene>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>

#include <memory>

namespace qel::contributions {

QString ChartMoneyText(const qel::db::Currency& amount)
{
    // A fixed US English locale keeps comma grouping and a point as the decimal mark whatever the
    // system locale is; raw() over Scale gives dollars. For example, 1234.5 becomes "1,234.500",
    // then "1,234.5" once the zeros are chopped, then "$1,234.5"; 12 becomes "12.000", then "12.",
    // then "12", then "$12".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QString text = english.toString(double(amount.raw()) / double(qel::db::Currency::Scale), 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A minus sign goes before the dollar sign, so -12.5 prints as "-$12.5".
    return text.startsWith(QLatin1Char('-')) ? QStringLiteral("-$") + text.mid(1) : QStringLiteral("$") + text;
}

QChart* MakeBreakdownChart(const std::vector<GivingRange>& ranges, BreakdownChartKind kind)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(kind == BreakdownChartKind::Givers ? QStringLiteral("Breakdown by Number of Givers in Each Range")
                                                       : QStringLiteral("Breakdown by Amount Given in Each Range"));
    QFont title = chart->titleFont();
    title.setPointSize(12);
    title.setBold(true);
    chart->setTitleFont(title);
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* series = new QPieSeries(chart);
    for (const GivingRange& range : ranges) {
        // Both chart kinds leave out such ranges, so a range that has givers but a total of zero
        // or less gets no slice in the givers chart either.
        if (range.Given <= qel::db::Currency())
            continue;
        const bool givers = kind == BreakdownChartKind::Givers;
        const qreal value = givers ? qreal(range.Givers) : qreal(range.Given.raw()) / qel::db::Currency::Scale;
        QPieSlice* slice = series->append(range.Display(), value);
        // append names the slice with the range alone; the label then adds its value, the count or
        // the formatted amount.
        slice->setLabel(range.Display() + QStringLiteral(": ")
                        + (givers ? QString::number(range.Givers) : ChartMoneyText(range.Given)));
        slice->setLabelVisible(true);
    }
    series->setPieSize(0.6);
    chart->addSeries(series);
    return chart;
}

qel::report::VectorDrawing BreakdownChartDrawing(const std::vector<GivingRange>& ranges, BreakdownChartKind kind,
                                                 const QSizeF& size)
{
    // The chart is laid out anew for each output, straight on its painter.
    return {size, [ranges, kind, size](QPainter& painter, const QRectF& target) {
                // The scene is local, so the chart added to it lives only for this one paint.
                QGraphicsScene scene;
                QChart* chart = MakeBreakdownChart(ranges, kind);
                scene.addItem(chart);
                // The chart geometry and the scene rectangle both span `size`, so render maps
                // exactly the chart onto `target` and scales it to fit.
                chart->setGeometry(QRectF(QPointF(0, 0), size));
                scene.setSceneRect(QRectF(QPointF(0, 0), size));
                painter.setRenderHint(QPainter::Antialiasing);
                scene.render(&painter, target, QRectF(QPointF(0, 0), size));
            }};
}

} // namespace qel::contributions
