/*
 * Prints the two giving-breakdown reports on a ReportCanvas, with positions in inches. Both open
 * with printHeading's centred title block and close with printNotCounted, which prints what the
 * run left out. The numeric summary prints one line per range from the Givers and Given values
 * already filled in. The names report lists each range's gift lines and breaks onto titled
 * continuation pages through namesPage. roomFor and linesAfterLast keep the report's last line on
 * the same page as the closing left-out text. The names report reports each finished range to the
 * SheetLoop and stops early when the loop says so.
 */
#include "contributions/breakdown/GivingBreakdownReports.h"

#include "contributions/giving/LeftOutLines.h"
#include "platform/report/ReportCanvas.h"

namespace qel::contributions {

using namespace qel::members;

using qel::db::Currency;
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// The x position, in inches, around which the heading lines are centred.
constexpr double PageCentre = 4.25;

// Unlike GivingRange::Display, these bounds are not cut to 40 characters.
QString bounds(const GivingRange& range)
{
    return range.From.toCurrencyText() + QStringLiteral(" to ") + range.To.toCurrencyText();
}

void printHeading(ReportCanvas& canvas, const QString& title, const BreakdownHeading& heading)
{
    canvas.home();
    canvas.setBold(true);
    canvas.printCenter(PageCentre, title);
    canvas.setBold(false);
    canvas.newLine();
    // With no account the heading says ALL accounts; with one account it names it, and that "from"
    // line starts with a space.
    if (heading.Account.isEmpty()) {
        canvas.printCenter(PageCentre, QStringLiteral("Includes giving to ALL contributions accounts"));
        canvas.newLine();
        canvas.printCenter(PageCentre, QStringLiteral("from ") + heading.FromText + QStringLiteral(" through ") + heading.ToText);
    } else {
        canvas.printCenter(PageCentre, QStringLiteral("Includes giving to ") + heading.Account);
        canvas.newLine();
        canvas.printCenter(PageCentre, QStringLiteral(" from ") + heading.FromText + QStringLiteral(" through ") + heading.ToText);
    }
    canvas.newLine();
    canvas.printCenter(PageCentre, QStringLiteral("Report Date : ") + heading.ReportDateText);
    for (int line = 0; line < 3; ++line)
        canvas.newLine();
}

// A continuation page of the name lists: its bold title with the page number and two blank lines.
void namesPage(ReportCanvas& canvas, const BreakdownHeading& heading)
{
    canvas.newPage();
    canvas.home();
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tGiving Breakdown Report from %1 through %2, page %3")
                       .arg(heading.FromText, heading.ToText)
                       .arg(canvas.pageNumber()));
    canvas.setBold(false);
    canvas.newLine();
    canvas.newLine();
}

// Starts a continuation page unless `lines` lines are left from `below` inches under where the
// canvas stands.
void roomFor(ReportCanvas& canvas, const BreakdownHeading& heading, int lines = 1, double below = 0)
{
    // The move down is only a probe: the line top is put back, so the check itself never shifts
    // where printing goes.
    const double lineTop = canvas.lineTop();
    canvas.moveDown(below);
    const bool room = canvas.linesLeft() >= lines;
    canvas.setLineTop(lineTop);
    if (!room)
        namesPage(canvas, heading);
}

// The lines under the report's last line that stay on its page: `blanks` blank lines, then the
// blank line before what the report leaves out and that itself; none when it leaves out nothing.
int linesAfterLast(ReportCanvas& canvas, const BreakdownHeading& heading, int blanks)
{
    // The count is `blanks`, plus one blank line, plus the lines LeftOutLineCount measures between
    // 0.75 and 8.0 inches. For example, 2 blanks and a two-line left-out text give 5.
    if (heading.NotCounted.isEmpty())
        return 0;
    return blanks + 1 + LeftOutLineCount(canvas, {heading.NotCounted}, 0.75, 8.0);
}

// The gifts the report leaves out, under what it counted.
void printNotCounted(ReportCanvas& canvas, const BreakdownHeading& heading, bool namesPages)
{
    if (heading.NotCounted.isEmpty())
        return;
    const auto newPage = [&] {
        if (namesPages) {
            namesPage(canvas, heading);
        } else {
            canvas.newPage();
            canvas.home();
        }
    };
    // With fewer than two lines left the text starts on a new page, with no blank line before it.
    // The same page break is handed to PrintLeftOutLines, so the names report continues on titled
    // pages and the summary on plain ones.
    if (canvas.linesLeft() < 2)
        newPage();
    else
        canvas.newLine();
    PrintLeftOutLines(canvas, {heading.NotCounted}, 0.75, 8.0, newPage);
}

} // namespace

void PrintNumericSummary(ReportCanvas& canvas, const BreakdownHeading& heading, const std::vector<GivingRange>& ranges)
{
    // The range runs 1.5 in. from 0.75, the givers are centred in the next inch, and the total is
    // right-aligned in the inch after that.
    canvas.setMargins(0.75, 0.75, 0.65, 0.5);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.75, 1.5));
    canvas.addTab(TabStop::following(1.0, Justify::Center));
    canvas.addTab(TabStop::following(1.0, Justify::Right));
    printHeading(canvas, QStringLiteral("Contributions Breakdown Numeric Summary"), heading);
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tRange\tGivers\tTotal Given"));
    canvas.setBold(false);
    canvas.newLine();
    for (const GivingRange& range : ranges) {
        // The last range's line stays with what the report leaves out.
        if (canvas.linesLeft() < 1 + (&range == &ranges.back() ? linesAfterLast(canvas, heading, 0) : 0)) {
            canvas.newPage();
            canvas.home();
        }
        canvas.println(
            QStringLiteral("\t%1 : \t%2\t%3").arg(bounds(range)).arg(range.Givers).arg(range.Given.toCurrencyText()));
    }
    printNotCounted(canvas, heading, false);
}

void PrintBreakdownWithNames(ReportCanvas& canvas, const BreakdownHeading& heading, const std::vector<GivingRange>& ranges,
                             const std::vector<GiftLine>& lines, bool withAmounts, const SheetLoop& loop)
{
    // Only when all giving is combined does each name line end with the gift's account.
    const bool allGiving = heading.Account.isEmpty();
    canvas.setMargins(0.75, 0.75, 0.75, 0.5);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.75, 2.25));
    if (withAmounts) {
        canvas.addTab(TabStop::following(1.0, Justify::Right));
        canvas.addTab(TabStop::at(4.3, 1.25));
    } else {
        canvas.addTab(TabStop::following(1.0));
    }
    printHeading(canvas,
                 withAmounts ? QStringLiteral("Contributions Breakdown Report with Names & Amount")
                             : QStringLiteral("Contributions Breakdown Report with Names"),
                 heading);
    // The last line of the last range stays with what the report leaves out, after two blank lines.
    const int afterLast = linesAfterLast(canvas, heading, 2);
    // The last gift line in `lines` that the last range holds is the last name printed under that
    // range, because the loop below walks `lines` in the same order.
    const GiftLine* lastLine = nullptr;
    if (!ranges.empty())
        for (const GiftLine& line : lines)
            if (ranges.back().Holds(line.Amount))
                lastLine = &line;
    int done = 0;
    for (const GivingRange& range : ranges) {
        // Stopping skips the remaining ranges, but the left-out text is still printed after the
        // loop.
        if (!loop.keepGoing())
            break;
        // This range has to keep room for the closing text only when it is the last range and the
        // report leaves something out.
        const bool keepLast = &range == &ranges.back() && afterLast > 0;
        if (keepLast && range.Given <= Currency())
            roomFor(canvas, heading, 1 + afterLast);
        canvas.setBold(true);
        // Given must already be filled, for instance by GetNumericSummary. A range whose total is
        // zero or less prints the no-gifts line and none of its names.
        if (range.Given <= Currency()) {
            canvas.println(QStringLiteral("No gifts from ") + bounds(range));
            canvas.setBold(false);
            canvas.newLine();
            canvas.newLine();
        } else {
            canvas.println(QStringLiteral("Those giving ") + bounds(range));
            canvas.setBold(false);
            canvas.newLine();
            Currency sum;
            for (const GiftLine& line : lines) {
                if (!range.Holds(line.Amount))
                    continue;
                // Without amounts, the last name line of the last range reserves room for the
                // closing text. With amounts, that room is reserved for the total line below
                // instead.
                roomFor(canvas, heading, keepLast && !withAmounts && &line == lastLine ? 1 + afterLast : 1);
                QString text = QStringLiteral("\t") + line.LastName + QStringLiteral(", ") + line.GoesBy + QStringLiteral("\t");
                if (withAmounts)
                    text += line.Amount.toCurrencyText() + QStringLiteral("\t");
                if (allGiving)
                    text += line.Account;
                canvas.println(text);
                sum += line.Amount;
            }
            // The total is checked from 0.02 in. lower, where it will actually print. The rule
            // runs from 0.75 to 4.0 in., 0.14 in. above the current y.
            if (withAmounts) {
                // The total prints 0.02 in. lower.
                if (keepLast)
                    roomFor(canvas, heading, 1 + afterLast, 0.02);
                else
                    roomFor(canvas, heading);
                const double rule = canvas.y() - 0.14;
                canvas.drawLine(0.75, rule, 4.0, rule);
                canvas.moveDown(0.02);
                canvas.println(QStringLiteral("\tTotal\t") + sum.toCurrencyText());
            }
            canvas.newLine();
            canvas.newLine();
        }
        // Before the next range's heading there must be at least one line left, otherwise a titled
        // continuation page starts.
        roomFor(canvas, heading);
        // The loop is told how many ranges have been printed so far.
        loop.printed(++done);
    }
    printNotCounted(canvas, heading, true);
}

} // namespace qel::contributions
