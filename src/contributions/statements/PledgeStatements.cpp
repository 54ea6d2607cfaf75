/*
 * Prints the pledge statements for a run's givers. PrintPledgeStatements reads the givers through
 * a StatementGiftReader and fetches their pledges a batch at a time through PledgesAhead. Each
 * giver with pledge rows gets a pledge body from PledgeBodyPrinter, shaped by one of five
 * BodyShapes; a giver without rows gets the chosen alternative contribution statement or nothing.
 * The body fills AccountTotals from the giver's sums and prints a line per pledge of the period's
 * year, then optional lines for accounts given to without a pledge. A totals line closes the body,
 * built from running sums the printer keeps.
 */
#include "contributions/statements/PledgeStatements.h"

#include "contributions/giving/PledgesNotOnFile.h"
#include "contributions/giving/SuggestedPayment.h"
#include "contributions/state/GiverRecords.h"
#include "contributions/statements/AccountTotals.h"
#include "contributions/statements/StatementBodies.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementFrame.h"
#include "contributions/statements/StatementGifts.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Filter.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/Select.h"
#include "platform/report/ReportCanvas.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariantList>

#include <optional>

namespace qel::contributions {

using qel::db::Currency;
using qel::report::Justify;
using qel::report::TabStop;

namespace {

const QString TotalsText = QStringLiteral("\tTOTALS");

// What is left to give; nothing (never a negative amount) once the pledge is given in full.
QString balance(Currency pledged, Currency given)
{
    // Pledged 100 and given 120 prints a zero amount rather than -20; given 30 prints 70.
    return (pledged < given ? Currency() : pledged - given).toCurrencyText();
}

// How the five bodies differ.
struct BodyShape {
    int number;        // 1 to 5
    bool byPeriod;     // prior and current apart (#2, #4) rather than all gifts as current
    bool needsGifts;   // no pledge lines and the no-gift line when nothing was given (#1, #3, #5)
    // The x passed to DrawBottomLine for the rule above the totals line.
    double ruleTo;
};

// Prints one giver's pledge body. The running sums and pledgedSlots_ start empty and are never
// reset, so each instance serves one print call; PrintPledgeStatement makes a fresh one each time.
class PledgeBodyPrinter {
public:
    PledgeBodyPrinter(StatementFrame& frame, AccountTotals& totals, const BodyShape& shape)
        : frame_(frame), totals_(totals), shape_(shape)
    {
    }

    void print(const StatementGiver& giver, const std::vector<StatementPledge>& pledges)
    {
        const StatementRunChoices& choices = frame_.choices;
        // The shape number maps back to its statement type for the tabs and the heading.
        const StatementType statementType = PledgeStatement(shape_.number);
        SetPledgeStatementTabs(frame_.canvas, statementType);
        if (choices.messagePlace == StatementMessagePlace::Before)
            frame_.PrintMessageBefore(choices.pledgeMessage);
        frame_.ColumnHeading(statementType);
        // This must come first: the Get methods add into the slots without zeroing them, so the
        // previous giver's amounts would otherwise remain.
        totals_.ClearIndTotals();
        // Shapes 2 and 4 keep prior and current apart; the others fold both into current, so for
        // them CurrentTotal is everything given.
        if (shape_.byPeriod)
            totals_.GetIndTotal(giver);
        else
            totals_.GetIndCurrent(giver);
        // A giver whose current total is zero or less counts as not having given; shapes that need
        // gifts then print only the no-gift line.
        const bool gave = totals_.CurrentTotal > Currency();
        if (gave || !shape_.needsGifts) {
            printPledgeLines(pledges);
            // Shape 5 never lists non-pledge giving, even when it is chosen.
            if (choices.showNonPledgeGiving && shape_.number != 5)
                printNonPledgeLines();
        }
        // The rule and the closing line print whether or not any account lines did.
        frame_.DrawBottomLine(shape_.ruleTo);
        frame_.canvas.println(gave || !shape_.needsGifts ? totalsLine() : NoGiftLine);
        // Bold is turned off after the closing line, before any message after it.
        frame_.canvas.setBold(false);
        if (choices.messagePlace == StatementMessagePlace::After)
            frame_.PrintMessageAfter(choices.pledgeMessage);
    }

private:
    void printLine(const QString& line)
    {
        frame_.canvas.println(line);
        // The room check runs after every line, so the frame can act on the space left line by
        // line.
        frame_.CheckLinesLeft();
    }

    void printPledgeLines(const std::vector<StatementPledge>& pledges)
    {
        // Only pledges for the year the period starts in are printed; pledges of other years are
        // skipped here.
        const int pledgeYear = frame_.choices.periodStart.year();
        for (const StatementPledge& pledge : pledges) {
            const int slot = totals_.SlotOf(pledge.account);
            // A pledge to an account with no slot is skipped and adds nothing to the totals.
            if (pledge.year != pledgeYear || slot < 0)
                continue;
            const Currency prior = totals_.PriorAccountTotals[size_t(slot)];
            const Currency current = totals_.CurrentAccountTotals[size_t(slot)];
            // For shapes that fold all gifts into current, prior is zero here, so given equals
            // current.
            const Currency given = prior + current;
            const QString account = totals_.AccountName(slot);
            const QString pledged = pledge.amount.toCurrencyText();
            // Deferred, so the suggested payment is worked out only for shapes 3 and 4, which
            // print it.
            const auto suggested = [&] { return SuggestedYTDPMT(pledge, frame_.choices.reportDate); };
            switch (shape_.number) {
            case 1:
                printLine(TabbedLine({account, given.toCurrencyText(), pledged, balance(pledge.amount, given)}));
                break;
            case 2:
                printLine(TabbedLine({account, prior.toCurrencyText(), current.toCurrencyText(), given.toCurrencyText(),
                                      pledged, balance(pledge.amount, given)}));
                break;
            case 3:
                // The last column is given minus suggested: given 300 against a suggested 400
                // prints -100.
                printLine(TabbedLine({account, given.toCurrencyText(), pledged, balance(pledge.amount, given),
                                      suggested().toCurrencyText(), (given - suggested()).toCurrencyText()}));
                break;
            case 4:
                printLine(TabbedLine({account, current.toCurrencyText(), given.toCurrencyText(), pledged,
                                      balance(pledge.amount, given), suggested().toCurrencyText(),
                                      (given - suggested()).toCurrencyText()}));
                break;
            // Shape 5 puts pledged before given, unlike shapes 1 to 4, which put given first.
            default: printLine(TabbedLine({account, pledged, given.toCurrencyText()})); break;
            }
            // Sums for totalsLine; pledgedSlots_ keeps this account out of the non-pledge lines.
            totalPledged_ += pledge.amount;
            givenPrior_ += prior;
            givenCurrent_ += current;
            pledgedSlots_.insert(slot);
        }
    }

    void printNonPledgeLines()
    {
        // Every slot is walked, the last "(no account)" one included, so gifts without splits can
        // show as a non-pledge line.
        for (int slot = 0; slot < totals_.slotCount(); ++slot) {
            const Currency prior = totals_.PriorAccountTotals[size_t(slot)];
            const Currency current = totals_.CurrentAccountTotals[size_t(slot)];
            // Accounts already on a pledge line are skipped, as are those with nothing positive in
            // either period: prior 0 and current -5 is skipped.
            if (pledgedSlots_.contains(slot) || !(prior > Currency() || current > Currency()))
                continue;
            const QString account = totals_.AccountName(slot);
            switch (shape_.number) {
            case 2:
                printLine(TabbedLine(
                    {account, prior.toCurrencyText(), current.toCurrencyText(), (prior + current).toCurrencyText()}));
                break;
            case 4:
                printLine(TabbedLine({account, current.toCurrencyText(), (prior + current).toCurrencyText()}));
                break;
            // Shapes 1 and 3; shape 5 never reaches here.
            default: printLine(TabbedLine({account, current.toCurrencyText()})); break;
            }
            givenPrior_ += prior;
            givenCurrent_ += current;
        }
    }

    QString totalsLine() const
    {
        // Without byPeriod givenPrior_ stays zero, so given is the current sum alone.
        const Currency given = givenPrior_ + givenCurrent_;
        switch (shape_.number) {
        case 2:
            return TotalsText
                + TabbedLine({givenPrior_.toCurrencyText(), givenCurrent_.toCurrencyText(), given.toCurrencyText(),
                              totalPledged_.toCurrencyText()});
        case 4:
            return TotalsText
                + TabbedLine({givenCurrent_.toCurrencyText(), given.toCurrencyText(), totalPledged_.toCurrencyText()});
        // Pledged then given, the same order as shape 5's lines.
        case 5: return TotalsText + TabbedLine({totalPledged_.toCurrencyText(), given.toCurrencyText()});
        // Shapes 1 and 3: given then pledged; shape 3's suggested columns get no total.
        default: return TotalsText + TabbedLine({given.toCurrencyText(), totalPledged_.toCurrencyText()});
        }
    }

    StatementFrame& frame_;
    AccountTotals& totals_;
    const BodyShape& shape_;
    Currency totalPledged_;
    Currency givenPrior_;
    Currency givenCurrent_;
    QSet<int> pledgedSlots_;  // the accounts that had a pledge line
};

// The pledges of a run's givers, read a batch of givers of the reader's order at a time as the
// run reaches them, so that a long run holds one batch of them.
class PledgesAhead {
public:
    PledgesAhead(qel::db::Connection& connection, const StatementGiftReader& reader)
        : connection_(connection), reader_(reader)
    {
    }

    // The pledges of `giver`, the next giver of the order or one after it; nothing for none.
    const std::vector<StatementPledge>* of(qint32 giver)
    {
        // On a miss, a new batch starts at the giver's place in the order. next_ only moves
        // forward, so earlier givers are passed over for good.
        if (!batch_.contains(giver)) {
            const QList<qint32>& order = reader_.giverOrder();
            // When the giver is not found, next_ ends at the order's size and the slice below is
            // empty.
            while (next_ < order.size() && order.at(next_) != giver)
                ++next_;
            QList<qint32> givers = order.mid(next_, qel::db::RowsByKey::BatchSize);
            // Then the batch is the giver alone, so a giver outside the order still gets its
            // pledges read.
            if (givers.isEmpty())
                givers << giver;
            // This replaces the previous batch, so a pointer returned by an earlier call must not
            // be used after a call that reads a new batch.
            pledges_ = ReadStatementPledges(connection_, givers);
            batch_ = QSet<qint32>(givers.cbegin(), givers.cend());
            next_ += givers.size();
        }
        const auto found = pledges_.constFind(giver);
        // Null when the giver has no pledge rows, which the run treats as a non-pledger.
        return found == pledges_.cend() ? nullptr : &*found;
    }

private:
    qel::db::Connection& connection_;
    const StatementGiftReader& reader_;
    qsizetype next_ = 0;  // the place in the order after the batch
    // Every giver of the batch, also those without pledges, so a giver with no rows does not
    // trigger another read.
    QSet<qint32> batch_;
    QHash<qint32, std::vector<StatementPledge>> pledges_;
};

// Indexed by number - 1. Shapes 2 and 4 split by period and print pledge lines even with no gift.
constexpr BodyShape Shapes[] = {{1, false, true, 7.9}, {2, true, false, 7.9}, {3, false, true, 7.9},
                                {4, true, false, 8.0}, {5, false, true, 6.35}};

} // namespace

// One query covers all the listed givers. Rows come ordered by giver, year, account, then pledge
// number, so each giver's vector keeps that order.
QHash<qint32, std::vector<StatementPledge>> ReadStatementPledges(qel::db::Connection& connection,
                                                                 const QList<qint32>& givers)
{
    qel::db::Select s(connection, QStringLiteral("ContribPledges"), QStringLiteral("p"));
    for (const char* column :
         {"p.Indiv ID Num", "p.Pledge Year", "p.Pledge Account", "p.Pledge Amount", "p.Pledge Interval"})
        s.column(QString::fromLatin1(column));
    QVariantList ids;
    ids.reserve(givers.size());
    for (const qint32 giver : givers)
        ids << giver;
    s.where(qel::db::Filter::where(QStringLiteral("p.Indiv ID Num"), qel::db::Op::InList, ids));
    const qel::db::Dialect& dialect = connection.dialect();
    QVariantList values;
    // statement() fills `values` with the bound parameters; the ORDER BY is appended to the text
    // it builds.
    QString sql = s.statement(dialect, values) + QStringLiteral(" ORDER BY ");
    QStringList order;
    for (const char* key : {"p.Indiv ID Num", "p.Pledge Year", "p.Pledge Account", "p.Pledge ID Num"})
        order << dialect.orderTerm(s.sql(QString::fromLatin1(key)), false);
    QSqlQuery rows = connection.exec(sql + order.join(QStringLiteral(", ")), values);
    const int indivID = qel::db::resultColumn(rows, qel::core::schema::IndivIdField);
    const int year = qel::db::resultColumn(rows, QStringLiteral("Pledge Year"));
    const int account = qel::db::resultColumn(rows, QStringLiteral("Pledge Account"));
    const int amount = qel::db::resultColumn(rows, QStringLiteral("Pledge Amount"));
    const int interval = qel::db::resultColumn(rows, QStringLiteral("Pledge Interval"));
    QHash<qint32, std::vector<StatementPledge>> pledges;
    // The amount is read as a raw integer for Currency::fromRaw. The account and the interval are
    // trimmed, so later account lookups and interval checks see no surrounding spaces.
    while (rows.next())
        pledges[rows.value(indivID).toInt()].push_back({rows.value(year).toInt(), rows.value(account).toString().trimmed(),
                                                        Currency::fromRaw(rows.value(amount).toLongLong()),
                                                        rows.value(interval).toString().trimmed()});
    return pledges;
}

// The per-period payment comes from the interval and the amount, with none taken as zero. It then
// goes to the year-to-date suggestion as of midnight starting `date`.
Currency SuggestedYTDPMT(const StatementPledge& pledge, const QDate& date)
{
    const tSuggestedPayment payment = CalculateSuggestedPayment(pledge.interval, pledge.amount);
    return SuggestedYTDPayment(pledge.interval, payment.PerPeriod.value_or(Currency()), QDateTime(date, QTime(0, 0)));
}

void PrintPledgeStatement(StatementFrame& frame, AccountTotals& totals, const StatementGiver& giver,
                          const std::vector<StatementPledge>& pledges, int number)
{
    // `number` must be 1 to 5 to pick Shapes[number - 1]; a fresh printer starts its running sums
    // at zero.
    PledgeBodyPrinter(frame, totals, Shapes[number - 1]).print(giver, pledges);
}

void SetPledgeStatementTabs(qel::report::ReportCanvas& canvas, StatementType statementType)
{
    canvas.clearTabs();
    // Each call adds `count` right-justified stops of `width`, each following the one before.
    const auto right = [&](double width, int count) {
        for (int i = 0; i < count; ++i)
            canvas.addTab(TabStop::following(width, Justify::Right));
    };
    switch (statementType) {
    case StatementType::Pledge1:
        canvas.addTab(TabStop::at(0.4, 2.85));
        right(1.5, 1);
        right(1.6, 1);
        canvas.addTab(TabStop::at(6.4, 1.5, Justify::Right));
        break;
    case StatementType::Pledge2:
    case StatementType::Pledge3:
        // Pledge2 and Pledge3 share the stops except for the account column's width.
        canvas.addTab(TabStop::at(0.4, statementType == StatementType::Pledge2 ? 2.45 : 2.35));
        right(1.0, 4);
        canvas.addTab(TabStop::at(7.13, 0.75, Justify::Right));
        break;
    case StatementType::Pledge4:
        canvas.addTab(TabStop::at(0.4, 2.35));
        right(0.85, 4);
        right(0.925, 1);
        canvas.addTab(TabStop::at(7.25, 0.75, Justify::Right));
        break;
    // Pledge5 and any other type: Pledge1's first three stops without the fourth, matching shape
    // 5's three columns.
    default:
        canvas.addTab(TabStop::at(0.4, 2.85));
        right(1.5, 1);
        right(1.6, 1);
        break;
    }
}

StatementRunResult PrintPledgeStatements(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                                         const StatementRunChoices& choices, const StatementRunHooks& hooks)
{
    StatementRunResult result;
    const StatementType pledgeType = choices.statementType;
    const std::optional<StatementType> alternative = choices.nonPledgerAlternative;
    // The gifts themselves only for the detail statement as the alternative.
    StatementGiftReader reader(connection, StatementRangeOf(choices, alternative == StatementType::Detail));
    // The pledges of the run's pledge year whose pledger is no longer on file are on no statement;
    // a run of picked givers leaves out everyone else anyway.
    const QString pledgesNotCounted =
        choices.pickedGivers.isEmpty() ? PledgesNotCountedLine(connection, choices.periodStart.year()) : QString();
    // When the announcement fails, nothing is printed and `result` holds what the announcement
    // set.
    if (!AnnounceStatementRun(reader, choices, hooks, result, pledgesNotCounted))
        return result;

    GiverRecords records(connection);
    StatementFrame frame(canvas, choices, records);
    frame.StartRun();
    AccountTotals totals(choices.accounts);

    // Every statement but the first starts a new page. headingType is set before CountStatement
    // and before the return address, which is told whether this is a pledge heading.
    const auto beginStatement = [&](StatementType headingType, const StatementGiver& giver) {
        if (frame.PageStarted)
            canvas.newPage();
        frame.PageStarted = true;
        frame.headingType = headingType;
        CountStatement(frame, hooks, result);
        frame.PrintReturnAddressForStatements(IsPledgeStatement(headingType));
        frame.PrintNameAndAddress(giver.indivID, giver.familyID);
    };
    // The run reads from the prior period's start; the detail and report period statements cover
    // the current period alone, as they do in a contribution run.
    StatementRunChoices alternativeChoices = choices;
    if (alternative)
        alternativeChoices.statementType = *alternative;
    // True when the alternative's gifts start at the period start; the giver is then cut to the
    // current period before printing.
    const bool currentOnly = alternativeChoices.firstGiftDate() == choices.periodStart;
    const auto printAlternative = [&](const StatementGiver& giver) {
        // Only called where `alternative` has been checked, so the dereference always has a value.
        beginStatement(*alternative, giver);
        if (currentOnly)
            PrintContributionBody(frame, totals, CurrentPeriodOf(giver, choices.periodStart), *alternative);
        else
            PrintContributionBody(frame, totals, giver, *alternative);
    };

    PledgesAhead pledges(connection, reader);
    ForEachStatementGiver(reader, records, choices, hooks, result, [&](const StatementGiver& giver) {
        const std::vector<StatementPledge>* own = pledges.of(giver.indivID);
        // No pledge rows: print the alternative if one is chosen, else nothing for this giver.
        if (!own) {
            if (alternative)
                printAlternative(giver);
            return;
        }
        // Pledges of other years only still make a pledger.
        beginStatement(pledgeType, giver);
        // PledgeStatementNumber turns the type into the 1 to 5 that PrintPledgeStatement needs.
        PrintPledgeStatement(frame, totals, giver, *own, PledgeStatementNumber(pledgeType));
        // With both chosen, a pledger gets the pledge statement and then the alternative on a page
        // of its own.
        if (choices.pledgerMode == PledgerStatements::PledgeAndAlternative && alternative)
            printAlternative(giver);
    }, pledgesNotCounted);
    return result;
}

} // namespace qel::contributions
