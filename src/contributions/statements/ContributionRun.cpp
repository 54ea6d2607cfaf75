#include "contributions/statements/ContributionRun.h"

#include "contributions/library/ContribLibrary.h"
#include "contributions/statements/AccountTotals.h"
#include "contributions/statements/PledgeStatements.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementBodies.h"
#include "contributions/statements/StatementFrame.h"
#include "contributions/statements/StatementGifts.h"
#include "platform/report/ReportCanvas.h"

#include <algorithm>

using qel::db::Currency;

const QString NoContributionsText =
    QStringLiteral("Sorry. No names had contributions during\nthe report period you specified.");

namespace {

constexpr int ProgressStep = 20;
constexpr int AllDonations = 4;

void printListHead(StatementFrame& frame)
{
    qel::report::ReportCanvas& canvas = frame.canvas;
    SetStatementTabs(canvas, AllDonations);
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tStatement Summary, ") + StatementFrame::dateText(frame.choices.reportDate));
    canvas.println(QStringLiteral("\tReport Period is ") + StatementFrame::dateText(frame.choices.periodStart) +
                   QStringLiteral(" to ") + StatementFrame::dateText(frame.choices.periodEnd));
    canvas.newLine();
    canvas.newLine();
    frame.ColumnHeading(AllDonations);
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
    canvas.println(QStringLiteral("\tGRAND TOTALS\t") + StatementFrame::money(grand.prior) + QLatin1Char('\t') +
                   StatementFrame::money(grand.current) + QLatin1Char('\t') + StatementFrame::money(grand.both));
    canvas.setBold(false);
    frame.DrawBottomLine(7.75);
    canvas.setBold(false);
}

constexpr qsizetype NamedGiftsAtMost = 20;

QString offListAccountsText(const QList<OffListAccount>& offList)
{
    QString text = QStringLiteral("These accounts of the statement period's gifts are not on the accounts list.\n"
                                  "Their amounts count in the totals but have no account line:\n");
    for (const OffListAccount& account : offList)
        text += QStringLiteral("\n%1: %2 %3")
                    .arg(account.account.isEmpty() ? QStringLiteral("(blank account)") : account.account)
                    .arg(account.splits)
                    .arg(account.splits == 1 ? QStringLiteral("split") : QStringLiteral("splits"));
    return text + QStringLiteral("\n\nThe Scan for Account Names item of the Contributions Utility menu shows where "
                                 "they are.");
}

QString giftsWithoutSplitsText(const QList<GiftWithoutSplits>& gifts)
{
    QString text = QStringLiteral("These gifts of the statement period have no splits. Each counts its stored total "
                                  "on a line \"%1\":\n")
                       .arg(NoAccountText);
    for (const GiftWithoutSplits& gift : gifts.first(std::min(gifts.size(), NamedGiftsAtMost)))
        text += QStringLiteral("\n%1: %2, %3 (Donation # %4)")
                    .arg(gift.giver, StatementFrame::dateText(gift.date), StatementFrame::money(gift.storedTotal))
                    .arg(gift.giftID);
    if (gifts.size() > NamedGiftsAtMost)
        text += QStringLiteral("\n... and %1 more").arg(gifts.size() - NamedGiftsAtMost);
    return text + QStringLiteral("\n\nA gift gets its splits in Enter/modify/delete contributions.");
}

} // namespace

StatementGiftRange StatementRangeOf(const StatementRunChoices& choices, bool withGifts)
{
    return {choices.firstGiftDate(), choices.periodEnd, choices.pickedGivers, choices.periodStart, withGifts};
}

QString StatementRunNotice(qel::db::Connection& connection, const StatementRunChoices& choices)
{
    QStringList parts;
    const StatementGiftRange range = StatementRangeOf(choices, false);
    if (const QList<OffListAccount> offList = OffListAccounts(connection, range, choices.accounts); !offList.isEmpty())
        parts << offListAccountsText(offList);
    if (const QList<GiftWithoutSplits> gifts = GiftsWithoutSplits(connection, range); !gifts.isEmpty())
        parts << giftsWithoutSplitsText(gifts);
    return parts.join(QStringLiteral("\n\n"));
}

bool AnnounceStatementRun(qel::db::Connection& connection, const StatementRunChoices& choices, int givers,
                          const StatementRunHooks& hooks, StatementRunResult& result)
{
    if (givers == 0) {
        result.empty = true;
        if (hooks.information)
            hooks.information(NoContributionsText);
        return false;
    }
    if (hooks.information)
        if (const QString notice = StatementRunNotice(connection, choices); !notice.isEmpty())
            hooks.information(notice);
    return true;
}

void ForEachStatementGiver(StatementGiftReader& reader, const StatementRunHooks& hooks, StatementRunResult& result,
                           const std::function<void(const StatementGiver&)>& print)
{
    const int givers = reader.giverCount();
    int done = 0;
    while (true) {
        if (hooks.keepGoing && !hooks.keepGoing()) {
            result.stopped = true;
            break;
        }
        const std::optional<StatementGiver> giver = reader.nextGiver();
        if (!giver)
            break;
        if (++done % ProgressStep == 0 && hooks.progress)
            hooks.progress(done, givers);
        print(*giver);
    }
    if (hooks.progress)
        hooks.progress(done, givers);
}

void CountStatement(StatementFrame& frame, const StatementRunHooks& hooks, StatementRunResult& result)
{
    frame.PageNumber = 1;
    frame.SuppressColumnHeading = false;
    result.statements = ++frame.StatementCount;
    if (hooks.counted)
        hooks.counted(frame.StatementCount);
}

StatementRunResult PrintStatements(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                                   const StatementRunChoices& choices, const StatementRunHooks& hooks)
{
    if (choices.statementType >= FirstPledgeStatement)
        return PrintPledgeStatements(canvas, connection, choices, hooks);
    StatementRunResult result;
    // Only the detail statement lists the gifts; the others show sums by account.
    StatementGiftReader reader(connection, StatementRangeOf(choices, choices.statementType == 0));
    if (!AnnounceStatementRun(connection, choices, reader.giverCount(), hooks, result))
        return result;

    const GiverRecords records(connection);
    StatementFrame frame(canvas, choices, records);
    frame.StartRun();
    AccountTotals totals(choices.accounts);
    SummaryGrandTotals grand;
    const bool list = choices.statementType == AllDonations;
    if (list)
        printListHead(frame);

    bool listedLast = false;
    ForEachStatementGiver(reader, hooks, result, [&](const StatementGiver& giver) {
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
        CountStatement(frame, hooks, result);
        if (list) {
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

StatementRunResult PrintStatementRun(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run,
                                     StatementRunHooks hooks, const StatementPrinter& print)
{
    const auto progress = hooks.progress;
    const auto keepGoing = hooks.keepGoing;
    hooks.keepGoing = [&] { return run.keepGoing() && (!keepGoing || keepGoing()); };
    hooks.progress = [&](int done, int total) {
        run.progress(done, total);
        if (progress)
            progress(done, total);
    };
    const StatementRunResult result = print(canvas, hooks);
    if (result.empty)
        run.cancel();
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
