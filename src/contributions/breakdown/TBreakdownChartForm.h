#pragma once

// "Contributions Breakdown Charts": the two pie charts of a breakdown run on two pages; "Print"
// prints the chart of the page shown as a drawing on the report's page.

#include "contributions/breakdown/BreakdownCharts.h"
#include "platform/report/ReportRun.h"

#include <QDialog>

class QChartView;
class QPushButton;
class QTabWidget;

namespace qel::contributions {

class TBreakdownChartForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TBreakdownChartForm)

public:
    static inline const QString Caption = QStringLiteral("Contributions Breakdown Charts");

    // The run's own ranges and totals; ranges without gifts are left out of both charts.
    TBreakdownChartForm(std::vector<GivingRange> ranges, QWidget* parent = nullptr);
    ~TBreakdownChartForm() override;

    BreakdownChartKind VisibleChart() const;
    // The visible chart to the printer, to the preview where no printer is installed.
    qel::report::RunResult PrintButtonClick();

    QTabWidget* PageControl = nullptr;
    QChartView* GiversChart = nullptr;
    QChartView* AmountsChart = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    std::vector<GivingRange> ranges_;
};

// One chart on a page of the report document.
void PrintBreakdownChart(qel::report::ReportCanvas& canvas, const std::vector<GivingRange>& ranges,
                         BreakdownChartKind kind);

} // namespace qel::contributions
