/*
 * Runs the steps both statement runs share around a StatementGiftReader. AnnounceStatementRun
 * reports an empty run or, when the reader already holds its whole giver order, the notice of what
 * the figures cannot show by account. ForEachStatementGiver then hands each giver to the print
 * callback, reading ahead between givers and keeping GiverRecords expecting the reader's order.
 * CountStatement starts each statement's frame. PrintStatementRun joins the report run's stop and
 * progress to the caller's hooks and cancels the report when nothing was printed.
 */
#include "contributions/statements/StatementRunFrame.h"

#include "contributions/state/GiverRecords.h"
#include "contributions/statements/StatementFrame.h"
#include "contributions/statements/StatementGifts.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/WorkingSigns.h"

using qel::ui::ProgressStep;

namespace qel::contributions {

// AnnounceStatementRun shows this when the reader has no givers at all.
const QString NoContributionsText =
    QStringLiteral("Sorry. No names had contributions during\nthe report period you specified.");

namespace {

QString offListAccountsText(const QList<OffListAccount>& offList)
{
    QString text = QStringLiteral("These accounts of the statement period's gifts are not on the accounts list.\n"
                                  "Their amounts count in the totals but have no account line:\n");
    // Each account gets one line, a blank account shown as BlankAccountText, with "split" for 1
    // and "splits" otherwise.
    for (const OffListAccount& account : offList)
        text += QStringLiteral("\n%1: %2 %3")
                    .arg(account.account.isEmpty() ? BlankAccountText : account.account)
                    .arg(account.splits)
                    .arg(account.splits == 1 ? QStringLiteral("split") : QStringLiteral("splits"));
    return text + QStringLiteral("\n\nThe Scan for Account Names item of the Contributions Utility menu shows where "
                                 "they are.");
}

QString giftsWithoutSplitsText(const QList<GiftWithoutSplits>& gifts)
{
    return QStringLiteral("These gifts of the statement period have no splits. Each counts its stored total "
                          "on a line \"%1\":\n")
               .arg(NoAccountText)
           + GiftsWithoutSplitsLines(gifts) + QStringLiteral("\n\nA gift gets its splits in Enter/modify/delete contributions.");
}

QString giversNotOnFileText(const QList<GiverNotOnFile>& givers)
{
    // The counts and sums run over every listed giver: givers with 2 and 3 gifts give 5 gifts in
    // the heading.
    qint64 gifts = 0;
    qel::db::Currency given;
    for (const GiverNotOnFile& giver : givers) {
        gifts += giver.gifts;
        given += giver.given;
    }
    QString text = QStringLiteral("These gifts of the statement period are on no statement: their giver is no longer "
                                  "on file (%1, %2 in all):\n")
                       .arg(qel::ui::countOf(gifts, QStringLiteral("gift"), QStringLiteral("gifts")), given.toCurrencyText());
    return text + GiversNotOnFileLines(givers) + QStringLiteral("\n\nThe Scan for Orphaned Contributions item of the Contributions Utility menu moves "
                                 "them to a person on file.");
}

} // namespace

StatementGiftRange StatementRangeOf(const StatementRunChoices& choices, bool withGifts)
{
    // The range starts at firstGiftDate, which may be the prior start, while periodStart is passed
    // as the point that splits the period's gifts from earlier ones.
    return {choices.firstGiftDate(), choices.periodEnd, choices.pickedGivers, choices.periodStart, withGifts};
}

QString PledgesOnNoStatementText(const QString& notCounted)
{
    // An empty `notCounted` gives an empty text, so no pledge sentence appears.
    return notCounted.isEmpty() ? QString() : notCounted + QStringLiteral(": no statement shows them.");
}

QString StatementRunNotice(StatementGiftReader& reader, const QStringList& accounts, const QString& pledgesNotCounted)
{
    // The whole order is read first, so each list covers the whole run and not only the givers
    // read so far.
    reader.readWholeOrder();
    QStringList parts;
    if (const QList<OffListAccount> offList = reader.offListAccounts(accounts); !offList.isEmpty())
        parts << offListAccountsText(offList);
    if (const QList<GiftWithoutSplits> gifts = reader.giftsWithoutSplits(); !gifts.isEmpty())
        parts << giftsWithoutSplitsText(gifts);
    if (const QList<GiverNotOnFile> givers = reader.giversNotOnFile(); !givers.isEmpty())
        parts << giversNotOnFileText(givers);
    if (!pledgesNotCounted.isEmpty())
        parts << PledgesOnNoStatementText(pledgesNotCounted);
    // Sections are separated by a blank line; with no section the result is empty, which
    // announceNotice treats as no notice.
    return parts.join(QStringLiteral("\n\n"));
}

namespace {

void announceNotice(StatementGiftReader& reader, const StatementRunChoices& choices, const StatementRunHooks& hooks,
                    const QString& pledgesNotCounted)
{
    // Without an information hook the notice is never built, so the reader is not made to read its
    // whole order for it.
    if (hooks.information)
        if (const QString notice = StatementRunNotice(reader, choices.accounts, pledgesNotCounted); !notice.isEmpty())
            hooks.information(notice);
}

} // namespace

bool AnnounceStatementRun(StatementGiftReader& reader, const StatementRunChoices& choices,
                          const StatementRunHooks& hooks, StatementRunResult& result,
                          const QString& pledgesNotCounted)
{
    // The empty flag makes PrintStatementRun cancel the report, and false tells the caller to
    // print nothing.
    if (reader.giverCount() == 0) {
        result.empty = true;
        if (hooks.information)
            hooks.information(NoContributionsText);
        return false;
    }
    // When the order is still partial, the notice waits until after the last statement in
    // ForEachStatementGiver.
    if (reader.wholeOrder())
        announceNotice(reader, choices, hooks, pledgesNotCounted);
    return true;
}

void ForEachStatementGiver(StatementGiftReader& reader, GiverRecords& records, const StatementRunChoices& choices,
                           const StatementRunHooks& hooks, StatementRunResult& result,
                           const std::function<void(const StatementGiver&)>& print,
                           const QString& pledgesNotCounted)
{
    // A run whose order was whole at once had its notice before its first statement.
    const bool noticeGiven = reader.wholeOrder();
    // The look-ups are told the order known so far before the first giver.
    records.expectGivers(reader.giverOrder());
    // The giver count the look-ups were last given; it is compared below to decide when to tell
    // them again.
    qsizetype expected = reader.giverCount();
    int done = 0;
    while (true) {
        // The stop is asked before each giver, so a run ends between statements and never inside
        // one.
        if (hooks.keepGoing && !hooks.keepGoing()) {
            result.stopped = true;
            break;
        }
        const std::optional<StatementGiver> giver = reader.nextGiver();
        // What the rest of the run needs is read a short stretch a statement, so that no read of
        // the whole set holds up a page or the window.
        reader.readAhead();
        // The look-ups ahead follow the order once it is whole, or once the run has gone past what
        // they expected.
        if (expected < reader.giverCount() && (reader.wholeOrder() || done >= expected)) {
            // Example: 50 givers expected. Once the whole order of 300 is read, the look-ups get
            // all 300 at once. If only 80 are known so far, they are told again once 50 givers are
            // done.
            records.expectGivers(reader.giverOrder());
            expected = reader.giverCount();
        }
        // The end is checked only after the read-ahead and the update of the look-ups, so both
        // still happen for the last call.
        if (!giver)
            break;
        // The count of all givers is known once the whole order is read.
        if (++done % ProgressStep == 0 && hooks.progress && reader.wholeOrder())
            hooks.progress(done, reader.giverCount());
        print(*giver);
    }
    // The notice of a longer run follows its last statement, counted as the run read its givers;
    // what is left to read for it is read a short stretch at a time, the window answering between.
    if (!noticeGiven && !result.stopped) {
        // The remaining stretches are read one per pass until readAhead reports nothing left or
        // the run is told to stop.
        while (reader.readAhead() && (!hooks.keepGoing || hooks.keepGoing())) {
        }
        // The notice still reads whatever is left, since StatementRunNotice reads the whole order
        // first.
        announceNotice(reader, choices, hooks, pledgesNotCounted);
    }
    // Stopped runs also get this final progress, with the givers actually done.
    if (hooks.progress)
        hooks.progress(done, reader.giverCount());
}

void CountStatement(StatementFrame& frame, const StatementRunHooks& hooks, StatementRunResult& result)
{
    // Each statement restarts at page 1 with its column heading shown.
    frame.PageNumber = 1;
    frame.SuppressColumnHeading = false;
    // The result's count follows the frame's running count, so it holds the number of statements
    // begun.
    result.statements = ++frame.StatementCount;
    if (hooks.counted)
        hooks.counted(frame.StatementCount);
}

StatementRunResult PrintStatementRun(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run,
                                     StatementRunHooks hooks, const StatementPrinter& print)
{
    // The caller's hooks are saved before being replaced; otherwise the new lambdas would call
    // themselves.
    const auto progress = hooks.progress;
    const auto keepGoing = hooks.keepGoing;
    // The lambdas hold references to `run` and the locals, so they are valid only during the
    // `print` call below. A stop from either the report run or the caller ends the run.
    hooks.keepGoing = [&] { return run.keepGoing() && (!keepGoing || keepGoing()); };
    hooks.progress = [&](int done, int total) {
        run.progress(done, total);
        if (progress)
            progress(done, total);
    };
    const StatementRunResult result = print(canvas, hooks);
    // A run with nothing to print is cancelled, so the report delivers nothing.
    if (result.empty)
        run.cancel();
    return result;
}

} // namespace qel::contributions
