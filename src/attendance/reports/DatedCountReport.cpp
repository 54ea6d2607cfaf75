/*
 * Draws a DatedCountReport onto a ReportCanvas and builds the event-and-range subtitle line.
 * DrawDatedCountReport sets the font, margins and two tab stops, then writes the title, the
 * subtitles, the column heading, one line per row and the total. It returns the sum of the counts
 * it printed.
 */
#include "attendance/reports/DatedCountReport.h"

#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"

using qel::report::Justify;
using qel::report::TabStop;

namespace qel::attendance {

namespace {

constexpr double PageCentre = 4.25;

} // namespace

QString EventRangeLine(const QString& event, const QDate& start, const QDate& end)
{
    return event + QStringLiteral(" from ") + qel::text::shortDateText(start) + QStringLiteral(" to ")
           + qel::text::shortDateText(end);
}

qint64 DrawDatedCountReport(qel::report::ReportCanvas& canvas, const DatedCountReport& report)
{
    canvas.setFont(report.fontName, report.fontSize);
    canvas.setMargins(0.5, 0.65, 0.65, 0.5);
    canvas.clearTabs();
    // The first tab holds the date, left-justified; the second, following it, holds the count,
    // right-justified.
    canvas.addTab(TabStop::at(0.65, 1.25, Justify::Left));
    canvas.addTab(TabStop::following(0.75, Justify::Right));
    canvas.home();

    canvas.setBold(true);
    canvas.printCenter(PageCentre, report.title);
    canvas.setBold(false);
    canvas.newLine();
    for (const QString& line : report.subtitles) {
        canvas.printCenter(PageCentre, line);
        canvas.newLine();
    }
    canvas.newLine();
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tDate\t") + report.countHeading);
    canvas.setBold(false);

    qint64 total = 0;
    int line = 0;
    for (const DatedCount& row : report.rows) {
        ++line;
        canvas.setTabShade(line % 4 == 0 ? report.shadePercent : 0);
        canvas.println(QStringLiteral("\t") + qel::text::shortDateText(row.date) + QStringLiteral("\t")
                       + QString::number(row.count));
        total += row.count;
        // A new page starts once at most one line is left.
        if (canvas.linesLeft() <= 1)
            canvas.newPage();
    }
    // Shading is switched off so the total line is never shaded.
    canvas.setTabShade(0);
    canvas.newLine();
    canvas.println(QStringLiteral("\t") + report.totalCaption + QStringLiteral("\t") + QString::number(total));
    return total;
}

} // namespace qel::attendance
