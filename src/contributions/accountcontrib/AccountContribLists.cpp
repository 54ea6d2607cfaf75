/*
 * Prints the two account contributors reports on a ReportCanvas: a name list, and a
 * name-and-amount list with prior, period and year-to-date columns and totals. Both use the shared
 * margin and title helpers, and both break pages through continuationPage, which repeats the title
 * with a page number. Before each person, both check the SheetLoop so printing can stop early, and
 * they report the count printed so far. The amount list expects each person's lines to be
 * adjacent.
 */
#include "contributions/accountcontrib/AccountContribLists.h"

#include "contributions/giving/LeftOutLines.h"
#include "platform/report/ReportCanvas.h"

namespace qel::contributions {

using namespace qel::members;

using qel::db::Currency;
using qel::report::BoxLine;
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

void setListMargins(ReportCanvas& canvas, const AccConListHeading& heading)
{
    // Only the top and bottom margins come from the heading; the left and right margins are fixed.
    canvas.setMargins(heading.TopMargin, heading.BottomMargin, 0.65, 0.5);
}

// Bold `title`, the account underlined, then the period.
void printTitle(ReportCanvas& canvas, const QString& title, const AccConListHeading& heading)
{
    canvas.setBold(true);
    canvas.print(title);
    canvas.setUnderline(true);
    canvas.print(heading.Account.trimmed());
    canvas.setUnderline(false);
    canvas.print(QStringLiteral(" from ") + heading.FromText + QStringLiteral(" to ") + heading.ToText);
    canvas.setBold(false);
    canvas.newLine();
}

// The heading of a continuation page: the title and the page number.
void continuationPage(ReportCanvas& canvas, const QString& title, const AccConListHeading& heading)
{
    // home after newPage puts the repeated heading at the top of the new page. Here the whole
    // title prints bold, with no underlined account.
    canvas.newPage();
    canvas.home();
    canvas.setBold(true);
    canvas.println(title + heading.Account.trimmed() + QStringLiteral(" from ") + heading.FromText
                   + QStringLiteral(" to ") + heading.ToText);
    canvas.println(QStringLiteral("\tPage %1").arg(canvas.pageNumber()));
    canvas.setBold(false);
    canvas.newLine();
}

// The name column starts at 0.625 with the given width, then come the right-justified prior
// (1.65), period (1.65) and year-to-date (1.45) columns, one after another. The box argument
// applies the same rule to every column.
void amountTabs(ReportCanvas& canvas, double nameWidth, qel::report::BoxLines box)
{
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.625, nameWidth).withBox(box));
    canvas.addTab(TabStop::at(3.125, 1.65, Justify::Right).withBox(box));
    canvas.addTab(TabStop::following(1.65, Justify::Right).withBox(box));
    canvas.addTab(TabStop::following(1.45, Justify::Right).withBox(box));
}

void printUnderlinedHeadings(ReportCanvas& canvas)
{
    canvas.setUnderline(true);
    // The leading tab moves to the name column, and each further tab moves to the next amount
    // column.
    canvas.println(QStringLiteral("\tName\tPrior Activity\tReport Period\tYTD Total"));
    canvas.setUnderline(false);
}

} // namespace

void PrintAccConNameList(ReportCanvas& canvas, const AccConListHeading& heading, const std::vector<AccConGiver>& givers,
                         const SheetLoop& loop)
{
    const QString title = QStringLiteral("\tYTD Contributors to ");
    setListMargins(canvas, heading);
    canvas.clearTabs();
    // The name list has a single tab stop, at 0.65 and 4.0 wide.
    canvas.addTab(TabStop::at(0.65, 4.0));
    canvas.home();
    printTitle(canvas, title, heading);
    canvas.newLine();
    canvas.println(QStringLiteral("\tReport Date : ") + heading.ReportDateText);
    canvas.newLine();
    int printed = 0;
    for (const AccConGiver& giver : givers) {
        // A stop request ends the list at once, with nothing printed after it.
        if (!loop.keepGoing())
            break;
        // A page break happens only when no line is left for the next name.
        if (canvas.linesLeft() < 1)
            continuationPage(canvas, title, heading);
        canvas.println(QStringLiteral("\t") + giver.LastName + QStringLiteral(", ") + giver.GoesBy);
        loop.printed(++printed);
    }
}

void PrintAccConNameAndAmountList(ReportCanvas& canvas, const AccConListHeading& heading,
                                  const std::vector<AccConLine>& lines, const QDate& periodStart, const SheetLoop& loop,
                                  const QString& notCounted)
{
    // With no lines, nothing is printed, not even the heading.
    if (lines.empty())
        return;
    const QString title = QStringLiteral("\tContributors to ");
    setListMargins(canvas, heading);
    amountTabs(canvas, 3.0, BoxLine::None);
    canvas.home();
    printTitle(canvas, title, heading);
    canvas.newLine();
    canvas.println(QStringLiteral("\tReport Date : ") + heading.ReportDateText);
    canvas.newLine();
    printUnderlinedHeadings(canvas);
    canvas.newLine();

    Currency priorTotal, periodTotal;
    int printed = 0;
    // first moves forward by one whole person at a time, because next stops at the first line with
    // a different IndivID.
    for (size_t first = 0; first < lines.size();) {
        if (!loop.keepGoing())
            break;
        // One person's lines stand together; namesakes are different people.
        Currency prior, period;
        size_t next = first;
        // Example: lines for one ID of 20 in January and 30 in March, with periodStart on 1 March,
        // give prior 20, period 30 and a year-to-date figure of 50.
        for (; next < lines.size() && lines[next].IndivID == lines[first].IndivID; ++next)
            (lines[next].ConDate < periodStart ? prior : period) += lines[next].Amount;
        // The last person's line stays on one page with the totals and what they leave out.
        const int room = next < lines.size() ? 1 : 2 + LeftOutLineCount(canvas, {notCounted}, 0.625, 8.0);
        if (canvas.linesLeft() < room) {
            continuationPage(canvas, title, heading);
            // The column headings are repeated under each continuation heading.
            printUnderlinedHeadings(canvas);
        }
        const AccConLine& person = lines[first];
        canvas.println(QStringLiteral("\t%1, %2\t%3\t%4\t%5")
                           .arg(person.LastName, person.GoesBy, prior.toCurrencyText(), period.toCurrencyText(),
                                (prior + period).toCurrencyText()));
        priorTotal += prior;
        periodTotal += period;
        loop.printed(++printed);
        first = next;
    }
    // If the loop stopped before the first person, no totals are printed.
    if (printed == 0)
        return;
    // The totals use a narrower name column and a top rule over every column.
    amountTabs(canvas, 2.5, BoxLine::Top);
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tTOTALS\t%1\t%2\t%3")
                       .arg(priorTotal.toCurrencyText(), periodTotal.toCurrencyText(),
                            (priorTotal + periodTotal).toCurrencyText()));
    canvas.setBold(false);
    // The left-out lines get the same indent and width that LeftOutLineCount was given when the
    // room was reserved, and they break to a continuation page through the callback.
    PrintLeftOutLines(canvas, {notCounted}, 0.625, 8.0, [&] { continuationPage(canvas, title, heading); });
}

} // namespace qel::contributions
