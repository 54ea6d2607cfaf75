/*
 * Gathers the pledgers lists from the database and draws them on a report canvas. PledgeYears,
 * PledgesByPledger and PledgeProgressLines each build a Select, open it and copy the rows into
 * plain lists, so drawing needs no open query. DrawPledgesList and DrawPledgeProgress share one
 * path: startReport sets the font and tabs, printBoldHeadings prints the column line, listLine
 * prints and shades each row and breaks pages, and totalLine prints the total and the not-counted
 * note. On the last row, listLine is given the height of the total block from totalLines, so that
 * row and its total stay on one page.
 */
#include "contributions/pledgers/PledgersList.h"

#include "contributions/giving/GiftLines.h"
#include "contributions/giving/LeftOutLines.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Field.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/report/ReportCanvas.h"

#include <QDate>
#include <QHash>

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::core::schema::IndivIdField;
using qel::db::Currency;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::Tab;
using qel::report::TabStop;

namespace {

// Sets the whole page state before any text: the margins are fixed whatever `print` holds, the tab
// stops are replaced rather than added to, and home() starts at the top. It must run first,
// because the headings and every row depend on these tabs.
void startReport(ReportCanvas& canvas, const tPledgersPrint& print, const QList<TabStop>& tabs)
{
    canvas.setMargins(0.5, 0.5, 0.65, 0.5);
    canvas.setFont(print.FontName, print.FontSize);
    canvas.setBold(print.Bold);
    canvas.setItalic(print.Italic);
    canvas.setUnderline(print.Underline);
    canvas.clearTabs();
    for (const TabStop& stop : tabs)
        canvas.addTab(stop);
    canvas.home();
}

// The pledges (alias "p") with their pledger's names, amount and interval.
Select pledgesWithNames(const qel::db::Connection& connection)
{
    // Each pledge is joined to its person by person number so every row carries the names. Callers
    // add more columns and filters to this Select, so a change here reaches both lists.
    Select s(connection, QStringLiteral("ContribPledges"), QStringLiteral("p"));
    s.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField, QStringLiteral("p.Indiv ID Num"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.First Name"))
        .column(QStringLiteral("i.Suffix"))
        .column(QStringLiteral("p.Indiv ID Num"))
        .column(QStringLiteral("p.Pledge Amount"))
        .column(QStringLiteral("p.Pledge Interval"));
    return s;
}

// One line of the list, shaded when it is a fifth one, and a new page when the page is full. The
// last line goes onto a new page with the `linesAfter` lines of the total where they would not
// fit under it.
void listLine(ReportCanvas& canvas, const tPledgersPrint& print, int line, const QString& text, int linesAfter = 0)
{
    // Only the last row passes a linesAfter above zero. If there is no room for that row plus the
    // total block, the row moves to a new page with the total. For example, 4 lines left and
    // linesAfter 4 needs 5, so the page breaks first.
    if (linesAfter > 0 && canvas.linesLeft() < 1 + linesAfter) {
        canvas.newPage();
        canvas.home();
    }
    // Shading is switched off again right after the row, so headings, blank lines and totals are
    // never shaded.
    canvas.setTabShade(print.Shading && PledgersLineShaded(line) ? print.Shade : 0);
    canvas.println(text);
    canvas.setTabShade(0);
    // A full page continues on the next one at home, without the headings being printed again.
    if (canvas.linesLeft() < 1) {
        canvas.newPage();
        canvas.home();
    }
}

// The column line in bold, then an empty line under it.
void printBoldHeadings(ReportCanvas& canvas, const tPledgersPrint& print, const QString& text)
{
    // Bold is restored to the user's font choice rather than to false, so a bold font stays bold
    // for the rows.
    canvas.setBold(true);
    canvas.println(text);
    canvas.setBold(print.Bold);
    canvas.println(Tab);
}

// The lines totalLine() prints: a blank line, the total and what it leaves out.
int totalLines(ReportCanvas& canvas, const QString& notCounted)
{
    // The 2 counts the blank line from newLine() and the total line itself. The same 0.5 and 8.0
    // are passed as in totalLine, so the count matches what is printed.
    return 2 + LeftOutLineCount(canvas, {notCounted}, 0.5, 8.0);
}

void totalLine(ReportCanvas& canvas, const tPledgersPrint& print, const QString& text, const QString& notCounted)
{
    canvas.newLine();
    canvas.setBold(true);
    canvas.println(text);
    canvas.setBold(print.Bold);
    // When the not-counted text runs out of room, the callback starts a new page at home.
    PrintLeftOutLines(canvas, {notCounted}, 0.5, 8.0, [&canvas] {
        canvas.newPage();
        canvas.home();
    });
}

} // namespace

QList<int> PledgeYears(qel::db::Connection& connection)
{
    Select s(connection, QStringLiteral("ContribPledges"));
    // distinct() gives each year once, however many pledges it has.
    s.column(QStringLiteral("Pledge Year")).distinct();
    Query years(connection);
    years.setSelect(s);
    // The true flag sorts descending, which gives the newest-first order the callers expect.
    years.setSortOrder({QStringLiteral("Pledge Year")}, true);
    years.open();
    QList<int> list;
    for (years.first(); !years.eof(); years.next())
        if (!years.value(QStringLiteral("Pledge Year")).isNull())
            list << int(years.fieldByName(QStringLiteral("Pledge Year")).asInteger());
    return list;
}

QList<tPledgeLine> PledgesByPledger(qel::db::Connection& connection, std::optional<int> year)
{
    Select s = pledgesWithNames(connection);
    s.column(QStringLiteral("p.Pledge Year")).column(QStringLiteral("p.Pledge Account"));
    // Without a year, every year's pledges are listed.
    if (year)
        s.where(Filter::where(QStringLiteral("p.Pledge Year"), Op::Equal, *year));
    Query pledges(connection);
    pledges.setSelect(s);
    // The person number comes after the names, so two people with the same name stay apart and
    // each person's pledges stay together.
    pledges.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("First Name"), IndivIdField,
                          QStringLiteral("Pledge Year"), QStringLiteral("Pledge Account")});
    pledges.open();
    QList<tPledgeLine> lines;
    for (pledges.first(); !pledges.eof(); pledges.next())
        lines << tPledgeLine{pledges.value(QStringLiteral("Last Name")).toString(),
                             pledges.value(QStringLiteral("First Name")).toString(),
                             pledges.value(QStringLiteral("Suffix")).toString(),
                             int(pledges.fieldByName(QStringLiteral("Pledge Year")).asInteger()),
                             pledges.value(QStringLiteral("Pledge Account")).toString(),
                             pledges.fieldByName(QStringLiteral("Pledge Amount")).asCurrency(),
                             pledges.value(QStringLiteral("Pledge Interval")).toString()};
    return lines;
}

QList<tProgressLine> PledgeProgressLines(qel::db::Connection& connection, const QString& account, int year)
{
    // What each person gave to the account in the year, looked up by person number.
    Select g(connection, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    // The gift lines are joined so that the sum and the account filter work on each line's amount.
    // The "s.Account" used below is that joined alias.
    JoinGiftLines(g, QStringLiteral("r"));
    g.column(QStringLiteral("r.Indiv ID Num"))
        .expression(QStringLiteral("SUM(%1)").arg(GiftLines(g, QStringLiteral("r")).amount()), QStringLiteral("TotalAmt"),
                    qel::db::FieldType::Money)
        .where(Filter::where(QStringLiteral("r.Con Date"), Op::GreaterOrEqual, QDate(year, 1, 1))
               && Filter::where(QStringLiteral("r.Con Date"), Op::LessOrEqual, QDate(year, 12, 31)))
        .groupBy(QStringLiteral("r.Indiv ID Num"));
    WhereAccountIs(g, connection.dialect(), QStringLiteral("s.Account"), account);
    Query giving(connection);
    giving.setSelect(g);
    giving.open();
    // Each person's total is keyed by person number. A pledger with no gifts has no entry, and
    // QHash::value then returns a default Currency, which is zero.
    QHash<qint64, Currency> given;
    for (giving.first(); !giving.eof(); giving.next())
        given.insert(giving.fieldByName(IndivIdField).asInteger(),
                     giving.fieldByName(QStringLiteral("TotalAmt")).asCurrency());

    Select s = pledgesWithNames(connection);
    // The second query lists only the pledges of this year and account, so a person who gave but
    // did not pledge never appears.
    s.where(Filter::where(QStringLiteral("p.Pledge Year"), Op::Equal, year));
    WhereAccountIs(s, connection.dialect(), QStringLiteral("p.Pledge Account"), account);
    Query pledgers(connection);
    pledgers.setSelect(s);
    pledgers.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("First Name"), IndivIdField});
    pledgers.open();
    QList<tProgressLine> lines;
    for (pledgers.first(); !pledgers.eof(); pledgers.next())
        lines << tProgressLine{pledgers.value(QStringLiteral("Last Name")).toString(),
                               pledgers.value(QStringLiteral("First Name")).toString(),
                               pledgers.value(QStringLiteral("Suffix")).toString(),
                               pledgers.value(QStringLiteral("Pledge Interval")).toString(),
                               pledgers.fieldByName(QStringLiteral("Pledge Amount")).asCurrency(),
                               given.value(pledgers.fieldByName(IndivIdField).asInteger())};
    return lines;
}

bool PledgersLineShaded(int line)
{
    return line > 0 && line % 5 == 0;
}

void DrawPledgesList(ReportCanvas& canvas, const QList<tPledgeLine>& lines, const tPledgersPrint& print,
                     const QString& notCounted)
{
    // Name starts at 0.5. Year, Account and the right-justified Amount each follow the stop before
    // them. Interval is fixed at 7.0.
    startReport(canvas, print,
                {TabStop::at(0.5, 2.25), TabStop::following(0.55), TabStop::following(2.2),
                 TabStop::following(1.05, Justify::Right), TabStop::at(7.0, 1.0)});
    // The title is bold. printBoldHeadings later resets bold to print.Bold, so the title's bold
    // does not reach the rows.
    canvas.setBold(true);
    canvas.printCenter(4.25, QStringLiteral("Pledgers List"));
    canvas.newLine();
    canvas.newLine();
    canvas.newLine();
    printBoldHeadings(canvas, print, QStringLiteral("\tName\tYear\tAccount\tAmount\tInterval"));
    Currency total;
    int line = 0;
    // Rows count from 1, so PledgersLineShaded shades every fifth row. With an empty list no row
    // is last, and the zero total prints right after the headings.
    for (const tPledgeLine& pledge : lines) {
        ++line;
        listLine(canvas, print, line,
                 Tab + pledge.LastName + QStringLiteral(", ") + pledge.FirstName + Tab + QString::number(pledge.Year)
                     + Tab + pledge.Account + Tab + pledge.Amount.toCurrencyText() + Tab + pledge.Interval,
                 line == lines.size() ? totalLines(canvas, notCounted) : 0);
        total += pledge.Amount;
    }
    // The tabs land on the name, year, account and amount stops, so the total sits under Amount.
    totalLine(canvas, print, QStringLiteral("\tTotal\t\t\t") + total.toCurrencyText(), notCounted);
}

void DrawPledgeProgress(ReportCanvas& canvas, const QString& account, int year, const QList<tProgressLine>& lines,
                        const tPledgersPrint& print, const QString& notCounted)
{
    // Name, then Interval, then three right-justified money columns: pledged, given and remaining.
    startReport(canvas, print,
                {TabStop::at(0.5, 2.25), TabStop::following(1.0), TabStop::following(1.1, Justify::Right),
                 TabStop::following(1.1, Justify::Right), TabStop::following(1.1, Justify::Right)});
    canvas.setBold(true);
    canvas.printCenter(4.25, QStringLiteral("Pledgers List and Progress Report"));
    canvas.newLine();
    // The subtitle names the account and the year the rows were gathered for.
    canvas.printCenter(4.25, QStringLiteral("for Pledges to %1 during %2").arg(account).arg(year));
    canvas.newLine();
    canvas.newLine();
    canvas.newLine();
    printBoldHeadings(canvas, print, QStringLiteral("\tName\tInterval\tAmount\tProgress\tRemaining"));
    Currency pledged;
    Currency given;
    int line = 0;
    for (const tProgressLine& pledger : lines) {
        // The suffix follows the last name directly, as on the office's earlier lists.
        ++line;
        listLine(canvas, print, line,
                 Tab + pledger.LastName + pledger.Suffix + QStringLiteral(", ") + pledger.FirstName + Tab
                     + pledger.Interval + Tab + pledger.Pledged.toCurrencyText() + Tab + pledger.Given.toCurrencyText()
                     + Tab + (pledger.Pledged - pledger.Given).toCurrencyText(),
                 line == lines.size() ? totalLines(canvas, notCounted) : 0);
        pledged += pledger.Pledged;
        given += pledger.Given;
    }
    // "Totals" sits in the name column and the empty interval stop is skipped, so the three sums
    // line up under Amount, Progress and Remaining.
    totalLine(canvas, print,
              QStringLiteral("\tTotals\t\t") + pledged.toCurrencyText() + Tab + given.toCurrencyText() + Tab
                  + (pledged - given).toCurrencyText(),
              notCounted);
}

} // namespace qel::contributions
