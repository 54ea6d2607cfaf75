/*
 * Prints the figures part of each contribution statement type, and the per-giver blocks of the
 * all-donations list, onto a StatementFrame's canvas. A body runs beginBody (tabs, message before,
 * column heading), then prints its lines, mostly through printLine so that CheckLinesLeft can
 * break the page, then runs endBody (bold off, message after). The Summary, Report Period and
 * Year-to-date bodies and the list refill the shared AccountTotals for the giver with
 * ClearIndTotals followed by GetIndTotal or GetIndCurrent before they read it. The Detail body
 * sums the giver's gifts itself.
 */
#include "contributions/statements/StatementBodies.h"

#include "contributions/statements/StatementFrame.h"
#include "platform/report/ReportCanvas.h"

namespace qel::contributions {

using qel::db::Currency;
using qel::report::Justify;
using qel::report::TabStop;

namespace {

// The leading tab puts the label on the first tab stop, and the trailing tab moves the figures
// that follow onto the amount columns.
const QString TotalText = QStringLiteral("\tTOTAL CONTRIBUTED\t");

// What every body of the detail to the year-to-date statement starts with.
void beginBody(StatementFrame& frame, StatementType statementType)
{
    SetStatementTabs(frame.canvas, statementType);
    if (frame.choices.messagePlace == StatementMessagePlace::Before)
        frame.PrintMessageBefore(frame.choices.message);
    frame.ColumnHeading(statementType);
}

void endBody(StatementFrame& frame)
{
    // Bold is cleared so the closing message prints plain.
    frame.canvas.setBold(false);
    if (frame.choices.messagePlace == StatementMessagePlace::After)
        frame.PrintMessageAfter(frame.choices.message);
}

// Every figure line is followed by CheckLinesLeft so the frame can start a new page between lines;
// the closing total lines use println directly and are not checked.
void printLine(StatementFrame& frame, const QString& line)
{
    frame.canvas.println(line);
    frame.CheckLinesLeft();
}

// The account lines whose prior or current sum is above zero: name, prior, current, both.
void printAccountLines(StatementFrame& frame, const AccountTotals& totals)
{
    for (int slot = 0; slot < totals.slotCount(); ++slot) {
        const Currency prior = totals.PriorAccountTotals[size_t(slot)];
        const Currency current = totals.CurrentAccountTotals[size_t(slot)];
        // An account that is zero or below in both periods is skipped, so an account holding only
        // refunds prints no line.
        if (prior > Currency() || current > Currency())
            printLine(frame,
                      TabbedLine({totals.AccountName(slot), prior.toCurrencyText(), current.toCurrencyText(),
                                  (prior + current).toCurrencyText()}));
    }
}

// Shared by the Report Period and Year-to-date bodies. Only the current figures are read, through
// GetIndCurrent. Account lines print only when the current total is above zero, one line for each
// slot above zero.
void printByAccount(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver, StatementType statementType)
{
    beginBody(frame, statementType);
    totals.ClearIndTotals();
    totals.GetIndCurrent(giver);
    if (totals.CurrentTotal > Currency())
        for (int slot = 0; slot < totals.slotCount(); ++slot)
            if (const Currency sum = totals.CurrentAccountTotals[size_t(slot)]; sum > Currency())
                printLine(frame, TabbedLine({totals.AccountName(slot), sum.toCurrencyText()}));
    // The rule's argument matches the right end of these types' tab stops, 0.4 + 3.15 + 1.5 =
    // 5.05, just as 7.9 and 7.75 match the Detail and default layouts.
    frame.DrawBottomLine(5.05);
    frame.canvas.println(totals.CurrentTotal > Currency() ? TotalText + totals.CurrentTotal.toCurrencyText()
                                                          : NoGiftLine);
    endBody(frame);
}

} // namespace

const QString NoGiftLine = QStringLiteral("\t**** No contributions this Current Period. ****");

// Every cell, the first included, gets a leading tab, e.g. {"A","B"} gives "\tA\tB", so the first
// cell lands on the first tab stop.
QString TabbedLine(std::initializer_list<QString> cells)
{
    QString line;
    for (const QString& cell : cells)
        line += QLatin1Char('\t') + cell;
    return line;
}

void SetStatementTabs(qel::report::ReportCanvas& canvas, StatementType statementType)
{
    canvas.clearTabs();
    switch (statementType) {
    // Date, check number and account columns, then two right-justified amounts: gift amounts and
    // the total use the fourth stop at 5.4, and split amounts use the fifth.
    case StatementType::Detail:
        canvas.addTab(TabStop::at(0.4, 1.15));
        canvas.addTab(TabStop::following(0.75));
        canvas.addTab(TabStop::following(2.72));
        canvas.addTab(TabStop::at(5.4, 1.0, Justify::Right));
        canvas.addTab(TabStop::following(1.5, Justify::Right));
        break;
    // Report Period and Year-to-date share one layout: the account name, then one right-justified
    // amount.
    case StatementType::ReportPeriodOnly:
    case StatementType::YearToDate:
        canvas.addTab(TabStop::at(0.4, 3.15));
        canvas.addTab(TabStop::following(1.5, Justify::Right));
        break;
    // Every other type gets an account column and three right-justified amounts for prior, current
    // and both.
    default:
        canvas.addTab(TabStop::at(0.4, 2.85));
        for (int i = 0; i < 3; ++i)
            canvas.addTab(TabStop::following(1.5, Justify::Right));
        break;
    }
}

void PrintDetailStatement(StatementFrame& frame, const StatementGiver& giver)
{
    beginBody(frame, StatementType::Detail);
    Currency total;
    for (const StatementGift& gift : giver.gifts) {
        const Currency amount = gift.amount();
        const QString date = StatementFrame::dateText(gift.date);
        // A gift with more than one split prints a header line with its whole amount, then each
        // split indented under the account column, with its amount in the fifth column.
        if (gift.splits.size() > 1) {
            printLine(
                frame,
                TabbedLine({date, gift.checkNumber, QStringLiteral("*Split Contribution*"), amount.toCurrencyText()}));
            for (const StatementSplit& split : gift.splits)
                printLine(frame,
                          QStringLiteral("\t\t\t   ") + split.account + QStringLiteral("\t\t")
                              + split.amount.toCurrencyText());
        } else {
            // A gift without splits shows its stored total under no account.
            const QString account = gift.splits.empty() ? NoAccountText : gift.splits.front().account;
            printLine(frame, TabbedLine({date, gift.checkNumber, account, amount.toCurrencyText()}));
        }
        // The total adds each gift's amount once, not its splits, so a split gift is not counted
        // twice.
        total += amount;
    }
    frame.DrawBottomLine(7.9);
    frame.canvas.println(total > Currency() ? QStringLiteral("\tTOTAL CONTRIBUTED\t\t\t") + total.toCurrencyText()
                                            : NoGiftLine);
    endBody(frame);
}

void PrintSummaryStatement(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver)
{
    beginBody(frame, StatementType::Summary);
    totals.ClearIndTotals();
    totals.GetIndTotal(giver);
    // A giver with a prior sum but nothing current still gets account lines and a rule, but no
    // total line.
    if (totals.CurrentTotal > Currency() || totals.PriorTotal > Currency()) {
        printAccountLines(frame, totals);
        frame.DrawBottomLine(7.75);
        if (totals.CurrentTotal > Currency())
            frame.canvas.println(TotalText + totals.PriorTotal.toCurrencyText() + QLatin1Char('\t')
                                 + totals.CurrentTotal.toCurrencyText() + QLatin1Char('\t')
                                 + (totals.PriorTotal + totals.CurrentTotal).toCurrencyText());
    } else {
        frame.canvas.println(NoGiftLine);
    }
    endBody(frame);
}

void PrintCurrentStatement(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver)
{
    printByAccount(frame, totals, giver, StatementType::ReportPeriodOnly);
}

void PrintYTDStatement(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver)
{
    printByAccount(frame, totals, giver, StatementType::YearToDate);
}

void PrintContributionBody(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver,
                           StatementType statementType)
{
    switch (statementType) {
    case StatementType::Detail: PrintDetailStatement(frame, giver); break;
    case StatementType::Summary: PrintSummaryStatement(frame, totals, giver); break;
    case StatementType::ReportPeriodOnly: PrintCurrentStatement(frame, totals, giver); break;
    default: PrintYTDStatement(frame, totals, giver); break;
    }
}

// A giver with nothing current is left out unless non-givers are included, and its sums go to the
// notListed figures: e.g. prior 50 and current 0 adds 50 to notListedPrior.
bool ListedOnSummary(const StatementRunChoices& choices, AccountTotals& totals, const StatementGiver& giver,
                     SummaryGrandTotals& grand)
{
    totals.ClearIndTotals();
    totals.GetIndTotal(giver);
    if (choices.includeNonGivers || totals.CurrentTotal > Currency())
        return true;
    ++grand.notListed;
    grand.notListedPrior += totals.PriorTotal;
    grand.notListedCurrent += totals.CurrentTotal;
    return false;
}

void PrintStatementSummary(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver,
                           SummaryGrandTotals& grand, int linesAfter)
{
    const QString name = frame.GiverName(giver.indivID);
    totals.ClearIndTotals();
    totals.GetIndTotal(giver);
    qel::report::ReportCanvas& canvas = frame.canvas;
    // A name never stands alone at the foot of a page: it goes over with its first account line, or
    // with its totals when it has none.
    const bool hasLines = totals.PriorTotal > Currency() || totals.CurrentTotal > Currency();
    // With account lines, 3 lines are kept together: the name, the blank line and the first
    // account line. Without them, 4 + linesAfter lines are kept: the name, the blank, the rule,
    // the totals and the lines that follow.
    frame.KeepLines(2 + (hasLines ? 1 : 2 + linesAfter));
    canvas.setBold(true);
    canvas.println(QStringLiteral("\t") + name);
    canvas.newLine();
    canvas.setBold(false);
    frame.CheckLinesLeft();
    printAccountLines(frame, totals);
    // linesAfter is passed on so that the totals line stays on one page with the lines meant to
    // follow it.
    frame.DrawBottomLine(7.75, 0.4, linesAfter);
    const Currency both = totals.PriorTotal + totals.CurrentTotal;
    canvas.println(TotalText + totals.PriorTotal.toCurrencyText() + QLatin1Char('\t')
                   + totals.CurrentTotal.toCurrencyText() + QLatin1Char('\t') + both.toCurrencyText());
    // Every listed giver's figures are added to the grand totals, whatever their sign.
    grand.prior += totals.PriorTotal;
    grand.current += totals.CurrentTotal;
    grand.both += both;
    canvas.setBold(false);
}

} // namespace qel::contributions
