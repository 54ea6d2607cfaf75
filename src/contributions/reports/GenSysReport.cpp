/*
 * Draws the general system report on a report canvas: one line per account, whose columns depend
 * on the form, then a bold totals line. DrawGenSysReport sets margins and font, prints the
 * headings, then walks the parallel Accounts, PriorActivity and ReportPeriod lists by index.
 * Unless AllAccounts is set, it skips accounts with nothing to show. It shades every Frequency-th
 * printed line and starts a new page with a page number and headings when a line or fewer is left.
 * Tabs are reset before each line because shading and the top rule live on the tab stops.
 */
#include "contributions/reports/GenSysReport.h"

#include "platform/report/ReportCanvas.h"

namespace qel::contributions {

using qel::db::Currency;
using qel::report::BoxLine;
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

constexpr double SideMargin = 0.625;

// Shade and top rule are set on every stop, so a line looks as the tabs set just before it say.
// YearToDateSummary gets four stops (account, then three right-justified amounts); the other forms
// get two.
void setFormTabs(ReportCanvas& canvas, tGenSysForm form, int shade, bool lineAbove)
{
    canvas.clearTabs();
    QList<TabStop> stops{TabStop::at(0.625, 2.5), TabStop::at(3.125, 1.65, Justify::Right)};
    if (form == tGenSysForm::YearToDateSummary)
        stops << TabStop::following(1.65, Justify::Right) << TabStop::following(1.45, Justify::Right);
    for (TabStop& stop : stops) {
        stop.shade = shade;
        if (lineAbove)
            stop.box = BoxLine::Top;
        canvas.addTab(stop);
    }
}

QString columnHeadings(tGenSysForm form)
{
    switch (form) {
    case tGenSysForm::YearToDateSummary:
        return QStringLiteral("\tAccount\tPrior Activity\tReport Period\tYTD Total");
    case tGenSysForm::ReportPeriodOnly:
        return QStringLiteral("\tAccount\tReport Period");
    case tGenSysForm::YearToDateOnly:
        break;
    }
    return QStringLiteral("\tAccount\tYTD Total");
}

// Zero or negative amounts count as nothing to show: prior 0 and period -5 is skipped.
// ReportPeriodOnly looks at the period alone.
bool printed(tGenSysForm form, const Currency& prior, const Currency& period)
{
    const Currency zero;
    if (form == tGenSysForm::ReportPeriodOnly)
        return period > zero;
    return prior > zero || period > zero;
}

QString accountLine(tGenSysForm form, const QString& account, const Currency& prior, const Currency& period)
{
    const QString tab(QLatin1Char('\t'));
    switch (form) {
    case tGenSysForm::YearToDateSummary:
        return tab + account + tab + prior.toCurrencyText() + tab + period.toCurrencyText() + tab
            + (prior + period).toCurrencyText();
    case tGenSysForm::ReportPeriodOnly: return tab + account + tab + period.toCurrencyText();
    case tGenSysForm::YearToDateOnly:
        break;
    }
    return tab + account + tab + (prior + period).toCurrencyText();
}

void printPageHeading(ReportCanvas& canvas, const tGenSysPrint& print)
{
    // The style is saved here so the bold headline and the underlined headings can be undone
    // afterwards.
    const qel::report::TextStyle style = canvas.style();
    if (!print.Headline.isEmpty()) {
        canvas.setBold(true);
        canvas.printCenter(4.25, print.Headline);
        canvas.setStyle(style);
        canvas.newLine();
        canvas.newLine();
        canvas.newLine();
    }
    setFormTabs(canvas, print.Form, 0, false);
    canvas.setUnderline(true);
    canvas.println(columnHeadings(print.Form));
    canvas.setStyle(style);
}

} // namespace

bool GenSysLineShaded(int line, int frequency)
{
    return frequency > 0 && line % frequency == 0;
}

void DrawGenSysReport(ReportCanvas& canvas, const tGenSysTotals& totals, const tGenSysPrint& print)
{
    canvas.setMargins(print.TopMargin, print.BottomMargin, SideMargin, SideMargin);
    canvas.setFont(print.FontName, print.FontSize);
    canvas.setBold(print.Bold);
    canvas.setItalic(print.Italic);
    canvas.setUnderline(print.Underline);
    const qel::report::TextStyle style = canvas.style();
    canvas.home();
    printPageHeading(canvas, print);

    // Counts only printed lines, so skipped accounts do not shift the shading, and the count runs
    // on across pages.
    int line = 0;
    for (int i = 0; i < totals.Accounts.size(); ++i) {
        const Currency& prior = totals.PriorActivity.at(size_t(i));
        const Currency& period = totals.ReportPeriod.at(size_t(i));
        if (!print.AllAccounts && !printed(print.Form, prior, period))
            continue;
        setFormTabs(canvas, print.Form, GenSysLineShaded(line++, print.Frequency) ? print.LineShading : 0, false);
        canvas.println(accountLine(print.Form, totals.Accounts.at(i), prior, period));
        // Checked after printing, so the last line of a page is always written before the break.
        if (canvas.linesLeft() <= 1) {
            canvas.newPage();
            canvas.home();
            canvas.printRight(7.5, QStringLiteral("Page %1").arg(canvas.pageNumber()));
            canvas.newLine();
            if (print.Headline.isEmpty())
                canvas.newLine();
            printPageHeading(canvas, print);
        }
    }

    // The totals are taken from the totals given, not summed from the lines printed. They are
    // unshaded, with a rule above.
    setFormTabs(canvas, print.Form, 0, true);
    canvas.setBold(true);
    const QString tab(QLatin1Char('\t'));
    switch (print.Form) {
    case tGenSysForm::YearToDateSummary:
        canvas.println(QStringLiteral("\tTOTALS") + tab + totals.PriorTotal.toCurrencyText() + tab
                       + totals.PeriodTotal.toCurrencyText() + tab
                       + (totals.PriorTotal + totals.PeriodTotal).toCurrencyText());
        break;
    case tGenSysForm::ReportPeriodOnly:
        canvas.println(QStringLiteral("\tTOTALS") + tab + totals.PeriodTotal.toCurrencyText());
        break;
    case tGenSysForm::YearToDateOnly:
        canvas.println(QStringLiteral("\tTOTALS") + tab + (totals.PriorTotal + totals.PeriodTotal).toCurrencyText());
        break;
    }
    canvas.setStyle(style);
}

} // namespace qel::contributions
