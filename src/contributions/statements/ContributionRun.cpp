#include "contributions/statements/ContributionRun.h"

#include "contributions/giving/GiversNotOnFile.h"
#include "contributions/giving/LeftOutLines.h"
#include "contributions/state/GiverRecords.h"
#include "contributions/statements/AccountTotals.h"
#include "contributions/statements/PledgeStatements.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementBodies.h"
#include "contributions/statements/StatementFrame.h"
#include "contributions/statements/StatementGifts.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/CountedChange.h"

#include <optional>

namespace qel::contributions {

namespace {

void printListHead(StatementFrame& frame)
{
    qel::report::ReportCanvas& canvas = frame.canvas;
    SetStatementTabs(canvas, StatementType::AllDonationsSummary);
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tStatement Summary, ") + StatementFrame::dateText(frame.choices.reportDate));
    canvas.println(QStringLiteral("\tReport Period is ") + StatementFrame::dateText(frame.choices.periodStart) +
                   QStringLiteral(" to ") + StatementFrame::dateText(frame.choices.periodEnd));
    canvas.newLine();
    canvas.newLine();
    frame.ColumnHeading(StatementType::AllDonationsSummary);
    canvas.setBold(false);
}

// What the grand totals leave out, each line under them: the givers with no gift this period (unless
// they are listed) and the gifts of givers no longer on file.
QStringList leftOutOfGrandTotals(const StatementFrame& frame, const SummaryGrandTotals& grand,
                                 const StatementGiftReader& reader, qel::db::Connection& connection)
{
    QStringList lines;
    if (grand.notListed > 0) {
        QString line = QStringLiteral("Not listed: %1 with no gift this period, prior %2")
                           .arg(qel::ui::countOf(grand.notListed, QStringLiteral("giver"), QStringLiteral("givers")),
                                grand.notListedPrior.toCurrencyText());
        // A refund of the period with no gift beside it.
        if (!grand.notListedCurrent.isZero())
            line += QStringLiteral(", current ") + grand.notListedCurrent.toCurrencyText();
        lines << line;
    }
    const QList<GiverNotOnFile> gone = reader.giversNotOnFile();
    if (!gone.isEmpty())
        lines << GiversNotCountedLine(gone, GiversNotOnFile(connection, frame.choices.periodStart, frame.choices.periodEnd));
    return lines;
}

// The blank lines, the rules and the line of the grand totals: what goes under the list's last
// block before what they leave out.
constexpr int GrandTotalsLines = 5;

void printGrandTotals(StatementFrame& frame, const SummaryGrandTotals& grand, const QStringList& leftOut)
{
    qel::report::ReportCanvas& canvas = frame.canvas;
    canvas.newLine();
    canvas.newLine();
    frame.CheckLinesLeft();
    canvas.setBold(true);
    frame.DrawBottomLine(7.75);
    canvas.println(QStringLiteral("\tGRAND TOTALS\t") + grand.prior.toCurrencyText() + QLatin1Char('\t')
                   + grand.current.toCurrencyText() + QLatin1Char('\t') + grand.both.toCurrencyText());
    canvas.setBold(false);
    // The closing rule goes under the totals where they stand: the list ends there, on no page of its own.
    DrawDoubleRule(canvas, 0.4, 7.75);
    PrintLeftOutLines(canvas, leftOut, 0.4, 7.75, [&frame] { frame.ContinuationPage(); });
}

// The all-donations list: a block for each giver it shows, then the grand totals and what they
// leave out. Each block waits for the next giver the list shows, so that the last one is known:
// it goes onto the page of the grand totals, whole where a page holds both, else its totals line
// at least.
class AllDonationsList {
public:
    AllDonationsList(StatementFrame& frame, AccountTotals& totals, const GiverRecords& records)
        : frame_(frame)
        , totals_(totals)
        , records_(records)
    {
        printListHead(frame);
    }

    const SummaryGrandTotals& grand() const { return grand_; }

    void add(const StatementGiver& giver)
    {
        if (!ListedOnSummary(frame_.choices, totals_, giver, grand_)) {
            // The blank lines that follow a block where the list goes on.
            blanksOwed_ = held_.has_value();
            return;
        }
        if (held_) {
            beginBlock();
            PrintStatementSummary(frame_, totals_, *held_, grand_);
        }
        held_ = giver;
        blanksOwed_ = false;
    }

    void finish(const QStringList& leftOut)
    {
        if (!held_) {
            printGrandTotals(frame_, grand_, leftOut);
            return;
        }
        beginBlock();
        int linesAfter = 0;
        if (!endsOnThisPage(leftOut, false)) {
            if (endsOnThisPage(leftOut, true)) {
                frame_.ContinuationPage();
            } else {
                // Longer than a page: the block's totals line at least stays with the grand totals.
                linesAfter = (blanksOwed_ ? 2 : 0) + GrandTotalsLines
                             + LeftOutLineCount(frame_.canvas, leftOut, 0.4, 7.75);
            }
        }
        printEnd(frame_, grand_, leftOut, linesAfter);
    }

private:
    // The blank lines between two blocks, where no page starts.
    void beginBlock()
    {
        if (printed_) {
            frame_.canvas.newLine();
            frame_.canvas.newLine();
        }
        frame_.CheckLinesLeft();
        printed_ = true;
    }

    // The last block, the blank lines it owes and the grand totals.
    void printEnd(StatementFrame& frame, SummaryGrandTotals& grand, const QStringList& leftOut, int linesAfter)
    {
        PrintStatementSummary(frame, totals_, *held_, grand, linesAfter);
        if (blanksOwed_) {
            frame.canvas.newLine();
            frame.canvas.newLine();
            frame.CheckLinesLeft();
        }
        printGrandTotals(frame, grand, leftOut);
    }

    // Whether the end of the list goes on without a new page from where the list stands, or,
    // with `fromTop`, from the top of a continuation page: printed first on a page nobody sees.
    bool endsOnThisPage(const QStringList& leftOut, bool fromTop)
    {
        qel::report::ReportCanvas page(frame_.canvas.pageSetup());
        StatementFrame rehearsal(page, frame_.choices, records_);
        rehearsal.StartRun();
        SetStatementTabs(page, StatementType::AllDonationsSummary);
        if (fromTop)
            rehearsal.ContinuationPage();
        else
            page.setLineTop(frame_.canvas.lineTop());
        const int pageNumber = rehearsal.PageNumber;
        SummaryGrandTotals grand = grand_;
        printEnd(rehearsal, grand, leftOut, 0);
        return rehearsal.PageNumber == pageNumber;
    }

    StatementFrame& frame_;
    AccountTotals& totals_;
    const GiverRecords& records_;
    SummaryGrandTotals grand_;
    std::optional<StatementGiver> held_;
    bool printed_ = false;
    bool blanksOwed_ = false;
};

} // namespace

StatementRunResult PrintStatements(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                                   const StatementRunChoices& choices, const StatementRunHooks& hooks)
{
    if (IsPledgeStatement(choices.statementType))
        return PrintPledgeStatements(canvas, connection, choices, hooks);
    StatementRunResult result;
    // Only the detail statement lists the gifts; the others show sums by account.
    StatementGiftReader reader(connection, StatementRangeOf(choices, choices.statementType == StatementType::Detail));
    if (!AnnounceStatementRun(reader, choices, hooks, result))
        return result;

    GiverRecords records(connection);
    records.expectGivers(reader.giverOrder());
    StatementFrame frame(canvas, choices, records);
    frame.StartRun();
    AccountTotals totals(choices.accounts);
    std::optional<AllDonationsList> list;
    if (choices.statementType == StatementType::AllDonationsSummary)
        list.emplace(frame, totals, records);

    ForEachStatementGiver(reader, hooks, result, [&](const StatementGiver& giver) {
        if (list) {
            const int listPage = frame.PageNumber;
            CountStatement(frame, hooks, result);
            frame.PageNumber = listPage; // the list numbers its own pages, not each giver's
            list->add(giver);
            return;
        }
        if (frame.PageStarted)
            canvas.newPage();
        frame.PageStarted = true;
        CountStatement(frame, hooks, result);
        frame.PrintReturnAddressForStatements(false);
        frame.PrintNameAndAddress(giver.indivID, giver.familyID);
        PrintContributionBody(frame, totals, giver, choices.statementType);
    });
    if (list)
        list->finish(leftOutOfGrandTotals(frame, list->grand(), reader, connection));
    return result;
}

StatementRunDelivery RunContributionStatements(qel::db::Connection& connection, const StatementRunChoices& choices,
                                               qel::report::ReportRun& report, const StatementRunHooks& hooks)
{
    StatementRunDelivery delivery;
    delivery.report = report.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
        delivery.run = PrintStatementRun(canvas, run, hooks,
                                         [&](qel::report::ReportCanvas& page, const StatementRunHooks& joined) {
                                             return PrintStatements(page, connection, choices, joined);
                                         });
    });
    return delivery;
}

} // namespace qel::contributions
