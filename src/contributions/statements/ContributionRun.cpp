#include "contributions/statements/ContributionRun.h"

#include "contributions/state/GiverRecords.h"
#include "contributions/statements/AccountTotals.h"
#include "contributions/statements/PledgeStatements.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementBodies.h"
#include "contributions/statements/StatementFrame.h"
#include "contributions/statements/StatementGifts.h"
#include "platform/report/ReportCanvas.h"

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

void printGrandTotals(StatementFrame& frame, const SummaryGrandTotals& grand)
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
}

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
    StatementFrame frame(canvas, choices, records);
    frame.StartRun();
    AccountTotals totals(choices.accounts);
    SummaryGrandTotals grand;
    const bool list = choices.statementType == StatementType::AllDonationsSummary;
    if (list)
        printListHead(frame);

    bool listedLast = false;
    ForEachStatementGiver(reader, records, choices, hooks, result, [&](const StatementGiver& giver) {
        if (frame.PageStarted) {
            frame.PageStarted = false;
            if (list) {
                if (choices.includeNonGivers || listedLast) {
                    canvas.newLine();
                    canvas.newLine();
                }
                frame.CheckLinesLeft();
            } else {
                canvas.newPage();
            }
        }
        frame.PageStarted = true;
        const int listPage = frame.PageNumber;
        CountStatement(frame, hooks, result);
        if (list) {
            frame.PageNumber = listPage; // the list numbers its own pages, not each giver's
            listedLast = PrintStatementSummary(frame, totals, giver, grand);
            return;
        }
        frame.PrintReturnAddressForStatements(false);
        frame.PrintNameAndAddress(giver.indivID, giver.familyID);
        PrintContributionBody(frame, totals, giver, choices.statementType);
    });
    if (list)
        printGrandTotals(frame, grand);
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
