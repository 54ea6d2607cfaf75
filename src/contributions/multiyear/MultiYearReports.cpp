/*
 * Prints the multi-year pledge reports through one MultiYearPrinter per run: it reads the pledgers
 * and their giving, then for each pledger prints a summary statement, a detail statement or one
 * line of the all-pledgers report, which closes with totals. Statements share the StatementFrame
 * for pages, the addressee block and the message, and the frame calls back into continuationHead
 * so a continued page gets this report's heading. The hooks let the caller see progress, counted
 * statements and information texts, and stop the run between pledgers; the result records an empty
 * or stopped run and the statement count.
 */
#include "contributions/multiyear/MultiYearReports.h"

#include "contributions/giving/LeftOutLines.h"
#include "contributions/giving/PledgesNotOnFile.h"
#include "contributions/state/GiverRecords.h"
#include "contributions/statements/StatementBodies.h"
#include "contributions/statements/StatementFrame.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/WorkingSigns.h"

namespace qel::contributions {

using qel::ui::ProgressStep;
using qel::db::Currency;
using qel::report::Justify;
using qel::report::TabStop;

namespace {

constexpr double DoubleRuleLeft = 0.5;
constexpr double HeadFontSize = 12;

const QString ReportTitle = QStringLiteral("Pledge Progress Summary Report");

// What the statement frame needs of the run: the page, the font, the addressee block and the
// message.
StatementRunChoices frameChoicesOf(const MultiYearChoices& c)
{
    // Fields not set here keep what a default-constructed StatementRunChoices holds.
    StatementRunChoices f;
    f.reportDate = c.reportDate;
    f.periodEnd = c.range.periodEnd;
    f.envelopeType = c.envelopeType;
    f.topMargin = c.topMargin;
    f.bottomMargin = c.bottomMargin;
    f.nameAddressTop = MultiYearNameAddressTop;
    f.fontName = c.fontName;
    f.fontSize = c.fontSize;
    f.returnAddress = c.returnAddress;
    f.useTitles = c.useTitles;
    f.messagePlace = c.messagePlace;
    f.message = c.message;
    return f;
}

// Holds one run's state. frame_ is built from frameChoices_ and records_, so those two must stay
// declared before it, as members initialise in declaration order; reportPledged_ and reportGiven_
// add up across the report's lines.
class MultiYearPrinter {
public:
    MultiYearPrinter(qel::report::ReportCanvas& canvas, qel::db::Connection& connection, const MultiYearChoices& choices,
                     const StatementRunHooks& hooks)
        : canvas_(canvas)
        , connection_(connection)
        , choices_(choices)
        , frameChoices_(frameChoicesOf(choices))
        , records_(connection)
        , frame_(canvas, frameChoices_, records_)
        , hooks_(hooks)
    {
    }

    StatementRunResult print()
    {
        // With no pledgers the run prints nothing and only reports empty, before the frame is
        // started.
        const std::vector<MultiYearPledger> pledgers = ReadMultiYearPledgers(connection_, choices_.range);
        if (pledgers.empty()) {
            result_.empty = true;
            if (hooks_.information)
                hooks_.information(NoMultiYearPledgersText(choices_.range));
            return result_;
        }
        // Per-year sums are read only for detail statements, the one form that shows giving by
        // year; the other forms use TotalOf.
        giving_ = ReadMultiYearGiving(connection_, choices_.range,
                                      choices_.report == MultiYearReport::DetailStatements);
        // The pledges of people no longer on file: under the report's totals, or said before the
        // statements, none of which shows them.
        const MultiYearRange& range = choices_.range;
        const QString notCounted = PledgesNotCountedLine(connection_, range.firstYear, range.lastYear, range.account);
        // The summary report prints this text under its totals instead, so no message is given for
        // it here.
        if (!notCounted.isEmpty() && choices_.report != MultiYearReport::SummaryOfAllPledges && hooks_.information)
            hooks_.information(PledgesOnNoStatementText(notCounted));
        frame_.StartRun();
        // Set before any pledger prints, so every continuation page the frame starts gets this
        // report's heading.
        frame_.continuationHead = [this] { continuationHead(); };
        if (choices_.report == MultiYearReport::SummaryOfAllPledges)
            reportHead();
        const int total = int(pledgers.size());
        int done = 0;
        for (const MultiYearPledger& pledger : pledgers) {
            // Stopping is checked before each pledger, so a stopped run ends between whole
            // statements or lines.
            if (hooks_.keepGoing && !hooks_.keepGoing()) {
                result_.stopped = true;
                break;
            }
            // Progress goes out every ProgressStep pledgers, and once more after the loop with the
            // final count.
            if (++done % ProgressStep == 0 && hooks_.progress)
                hooks_.progress(done, total);
            switch (choices_.report) {
            case MultiYearReport::SummaryStatements: summaryStatement(pledger); break;
            case MultiYearReport::DetailStatements: detailStatement(pledger); break;
            case MultiYearReport::SummaryOfAllPledges:
                // Only the last pledger's line reserves room for the totals, so the totals are not
                // split from it by a page break.
                reportLine(pledger, &pledger == &pledgers.back() ? reportTotalsLines(notCounted) : 0);
                break;
            }
        }
        // A stopped run prints no totals, as they would cover only the lines printed.
        if (choices_.report == MultiYearReport::SummaryOfAllPledges && !result_.stopped)
            reportTotals(notCounted);
        if (hooks_.progress)
            hooks_.progress(done, total);
        return result_;
    }

private:
    // Figure lines go through here so the frame checks the room left after each one.
    void printLine(const QString& line)
    {
        canvas_.println(line);
        frame_.CheckLinesLeft();
    }

    void count()
    {
        // The summary report counts each line here; statements count through CountStatement in
        // beginStatement.
        result_.statements = ++frame_.StatementCount;
        if (hooks_.counted)
            hooks_.counted(frame_.StatementCount);
    }

    // A statement's first page with its top block and addressee block.
    void beginStatement(const MultiYearPledger& pledger)
    {
        // Every statement after the first starts on a new page; PageStarted is false only before
        // the first.
        if (frame_.PageStarted)
            canvas_.newPage();
        frame_.PageStarted = true;
        CountStatement(frame_, hooks_, result_);
        topBlock();
        frame_.PrintNameAndAddress(pledger.indivID, pledger.familyID);
    }

    void topBlock()
    {
        frame_.SetAddressTabs();
        canvas_.home();
        canvas_.setFontSize(HeadFontSize);
        canvas_.setBold(true);
        const auto& lines = choices_.returnAddress;
        const QString asOf = StatementFrame::dateText(choices_.reportDate);
        // A standard envelope centres the return address and heading on 4.25 inches; any other
        // puts the address at the left tab and the heading against 7.9 inches.
        if (frameChoices_.envelopeType == StatementEnvelope::Standard) {
            for (const QString& line : lines) {
                canvas_.printCenter(4.25, line);
                canvas_.newLine();
            }
            canvas_.newLine();
            canvas_.printCenter(4.25, QStringLiteral("Pledge Progress as of ") + asOf);
            canvas_.newLine();
            canvas_.printCenter(4.25, QStringLiteral("========================================="));
        } else {
            const QString right[] = {QStringLiteral("Pledge Progress"), QStringLiteral("as of ") + asOf,
                                     QStringLiteral("================")};
            // Pairs the first three address lines with the three heading texts; the fourth address
            // line follows alone.
            for (size_t line = 0; line < 3; ++line) {
                canvas_.print(QStringLiteral("\t") + lines[line]);
                canvas_.printRight(7.9, right[line]);
                canvas_.newLine();
            }
            canvas_.println(QStringLiteral("\t") + lines[3]);
            canvas_.newLine();
            canvas_.printRight(7.9, QStringLiteral("Reporting period covers through ") +
                                        StatementFrame::dateText(choices_.range.periodEnd));
        }
        canvas_.setBold(false);
    }

    void messageBefore()
    {
        if (choices_.messagePlace == StatementMessagePlace::Before)
            frame_.PrintMessageBefore(choices_.message);
    }

    void messageAfter()
    {
        if (choices_.messagePlace == StatementMessagePlace::After)
            frame_.PrintMessageAfter(choices_.message);
    }

    void cumulativeDue(Currency dueNow, Currency given)
    {
        // Two blank lines set the due line off from the figures; the room is checked even when the
        // due line is hidden.
        canvas_.newLine();
        canvas_.newLine();
        frame_.CheckLinesLeft();
        if (choices_.showCumulativeDue)
            printLine(QStringLiteral("\t") + choices_.cumulativeDueText + DueText(dueNow, given));
    }

    void summaryStatement(const MultiYearPledger& pledger)
    {
        beginStatement(pledger);
        canvas_.clearTabs();
        canvas_.addTab(TabStop::at(0.5, 1.5));
        for (int tab = 0; tab < 4; ++tab)
            canvas_.addTab(TabStop::following(1.5));
        messageBefore();
        summaryHeading();
        // Compares the whole pledged total with all giving from 1 January of the first year to the
        // period's end, e.g. 3000.00 over three rows with 1250.00 given prints a 1750.00 balance.
        const Currency given = giving_.TotalOf(pledger.indivID);
        const MultiYearPledged pledged = ShowTotalPledged(pledger.rows);
        printLine(TabbedLine({pledged.total.toCurrencyText(), PeriodsText(pledged.count), given.toCurrencyText(),
                              GetBalance(pledged.total, given, false)}));
        cumulativeDue(GetDueNow(pledger.rows, choices_.range.periodEnd), given);
        messageAfter();
    }

    void summaryHeading()
    {
        canvas_.println(QStringLiteral("\tTotal Pledged\tTotal Periods\tGiven To Date\tBalance"));
        DrawDoubleRule(canvas_, DoubleRuleLeft, 5.75);
    }

    void detailStatement(const MultiYearPledger& pledger)
    {
        beginStatement(pledger);
        canvas_.clearTabs();
        canvas_.addTab(TabStop::at(0.5, 1.5));
        canvas_.addTab(TabStop::following(1.5));
        canvas_.addTab(TabStop::at(2.75, 1.5, Justify::Right));
        canvas_.addTab(TabStop::at(4.0, 1.5, Justify::Right));
        canvas_.addTab(TabStop::following(1.5));
        messageBefore();
        detailHeading();
        Currency pledgedTotal;
        Currency givenTotal;
        for (const MultiYearPledgeRow& row : pledger.rows) {
            // Each row is matched only with giving dated in its own pledge year.
            const Currency given = giving_.YearOf(pledger.indivID, row.year, choices_.range.firstYear);
            pledgedTotal += row.amount;
            givenTotal += given;
            // The row balance is a plain difference, so a year given beyond its pledge prints
            // below zero rather than with " Over".
            printLine(TabbedLine({row.amount.toCurrencyText(), QString::number(row.year), given.toCurrencyText(),
                                  (row.amount - given).toCurrencyText()}));
        }
        frame_.DrawBottomLine(5.52, DoubleRuleLeft);
        canvas_.println(TabbedLine({pledgedTotal.toCurrencyText(), QString(), givenTotal.toCurrencyText(),
                                    (pledgedTotal - givenTotal).toCurrencyText()}));
        canvas_.setBold(false);
        // The due line uses givenTotal, the sum over the rows' years, not the person's TotalOf.
        cumulativeDue(GetDueNow(pledger.rows, choices_.range.periodEnd), givenTotal);
        messageAfter();
    }

    void detailHeading()
    {
        canvas_.println(QStringLiteral("\tPledged\tYear\tGiven in Year\tBalance"));
        DrawDoubleRule(canvas_, DoubleRuleLeft, 5.52);
    }

    void reportHead()
    {
        // The report numbers its pages from 1; continuation heads print frame_.PageNumber.
        frame_.PageNumber = 1;
        canvas_.home(); // below the top margin, as on the pages that follow
        canvas_.setBold(true);
        canvas_.printCenter(4.25, ReportTitle);
        canvas_.newLine();
        canvas_.printCenter(4.25, QStringLiteral("as of ") + StatementFrame::dateText(choices_.range.periodEnd));
        canvas_.newLine();
        canvas_.newLine();
        canvas_.clearTabs();
        canvas_.addTab(TabStop::at(0.5, 2.5));
        for (int tab = 0; tab < 4; ++tab)
            canvas_.addTab(TabStop::following(1.25));
        reportHeading();
    }

    void reportHeading()
    {
        canvas_.setBold(true);
        canvas_.println(QStringLiteral("\tName\tTotal Pledge\tTotal Periods\tGiven To Date\tBalance"));
        DrawDoubleRule(canvas_, DoubleRuleLeft, 7.5);
        canvas_.setBold(false);
    }

    // A pledger's line of the report; the last one on one page with the `linesAfter` lines of the
    // totals.
    void reportLine(const MultiYearPledger& pledger, int linesAfter)
    {
        // E.g. a last line followed by 4 totals lines needs 5 lines left; with fewer, it moves to
        // a continuation page with its heading so it stays with the totals.
        if (linesAfter > 0 && canvas_.linesLeft() < 1 + linesAfter)
            frame_.ContinuationPage();
        count();
        const Currency given = giving_.TotalOf(pledger.indivID);
        const MultiYearPledged pledged = ShowTotalPledged(pledger.rows);
        printLine(
            TabbedLine({pledger.lastName + QStringLiteral(", ") + pledger.firstName, pledged.total.toCurrencyText(),
                        PeriodsText(pledged.count), given.toCurrencyText(), GetBalance(pledged.total, given, true)}));
        // Running totals of the lines printed, read by reportTotals.
        reportPledged_ += pledged.total;
        reportGiven_ += given;
    }

    // The lines reportTotals() prints: a blank line, the rule, the totals and what they leave out.
    int reportTotalsLines(const QString& notCounted)
    {
        // The blank line, the rule and the totals line make 3, plus as many lines as the left-out
        // text takes between 0.5 and 7.5 inches.
        return 3 + LeftOutLineCount(canvas_, {notCounted}, DoubleRuleLeft, 7.5);
    }

    // The pledged and given totals of every line under the closing rule, then what they leave out;
    // no page is started after them.
    void reportTotals(const QString& notCounted)
    {
        canvas_.newLine();
        frame_.CheckLinesLeft();
        frame_.DrawBottomLine(7.5, DoubleRuleLeft);
        canvas_.println(TabbedLine({QStringLiteral("Totals"), reportPledged_.toCurrencyText(), QString(),
                                    reportGiven_.toCurrencyText(), GetBalance(reportPledged_, reportGiven_, true)}));
        canvas_.setBold(false);
        // If the left-out lines run past the page, the callback starts a continuation page for
        // them.
        PrintLeftOutLines(canvas_, {notCounted}, DoubleRuleLeft, 7.5, [this] { frame_.ContinuationPage(); });
    }

    // The top of a page the figures or the message ran onto.
    void continuationHead()
    {
        switch (choices_.report) {
        // Summary statements have no column heading to repeat.
        case MultiYearReport::SummaryStatements: break;
        case MultiYearReport::DetailStatements:
            // Detail statements repeat their column heading unless the frame has set it to be
            // suppressed.
            if (!frame_.SuppressColumnHeading)
                detailHeading();
            break;
        case MultiYearReport::SummaryOfAllPledges:
            canvas_.setBold(true);
            // E.g. on page 2 the title is followed by ", page - 2".
            canvas_.printCenter(4.25, ReportTitle + QStringLiteral(", page - ") + QString::number(frame_.PageNumber));
            canvas_.newLine();
            canvas_.newLine();
            reportHeading();
            break;
        }
    }

    qel::report::ReportCanvas& canvas_;
    qel::db::Connection& connection_;
    const MultiYearChoices& choices_;
    const StatementRunChoices frameChoices_;
    const GiverRecords records_;
    StatementFrame frame_;
    const StatementRunHooks& hooks_;
    MultiYearGiving giving_;
    StatementRunResult result_;
    Currency reportPledged_;
    Currency reportGiven_;
};

} // namespace

QString NoMultiYearPledgersText(const MultiYearRange& range)
{
    return QStringLiteral("Nobody pledged to the account \"%1\"\nin the pledge years %2 to %3.")
        .arg(range.account)
        .arg(range.firstYear)
        .arg(range.lastYear);
}

StatementRunResult PrintMultiYearPledges(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                                         const MultiYearChoices& choices, const StatementRunHooks& hooks)
{
    // A fresh printer per run, so totals and results never carry from one run to the next.
    return MultiYearPrinter(canvas, connection, choices, hooks).print();
}

} // namespace qel::contributions
