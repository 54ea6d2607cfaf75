/*
 * Draws the five deposit registers on a ReportCanvas from gifts pulled one at a time through a
 * NextDepositGift callback. It also holds the rules they share: the sort choices of each type and
 * the columns each sorts by, a gift's kind by check number, its total and printed name, and
 * summing splits by account. DrawDepositRegister sets margins and font, then hands off to the gift
 * register, the account register or the name-date-amount register. Each register calls rowDone
 * after every gift, stops reading when it says no, and prints totals from what was read.
 */
#include "contributions/deposit/DepositRegister.h"

#include "contributions/giving/CheckNumberRules.h"
#include "contributions/giving/GiftLines.h"
#include "contributions/giving/GiverNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"

#include <QMap>

#include <array>

namespace qel::contributions {

using qel::db::Currency;
using qel::db::Query;
using qel::db::Select;
using qel::report::BoxLine;
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::Tab;
using qel::report::TabStop;

namespace {

// sortColumns compares the chosen text against these same constants, so a choice maps to its
// columns only through them. AlphaAccountChoice matches none there and sorts by entry.
const QString EntryChoice = QStringLiteral("Entry order");
const QString EnvelopeChoice = QStringLiteral("Envelope # order");
const QString CheckChoice = QStringLiteral("Check # order");
const QString AlphaChoice = QStringLiteral("Alpha order");
const QString AlphaAccountChoice = QStringLiteral("Alpha account order");

// Used for both the left and the right margin.
constexpr double LeftMargin = 0.625;

// The result columns the gifts are sorted by for a sort choice; the entry order last, so that
// equal names keep the order they were entered in. Gifts whose giver is gone come after the
// others in the orders by name and envelope.
QStringList sortColumns(const QString& choice)
{
    const QStringList byName{QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Con ID Num")};
    const QString gone = QStringLiteral("Gone");
    if (choice == EnvelopeChoice)
        return QStringList{gone, QStringLiteral("Env Num")} + byName;
    if (choice == CheckChoice)
        return QStringList{QStringLiteral("Check Number")} + byName;
    if (choice == AlphaChoice)
        return QStringList{gone} + byName;
    // Entry order, and also any choice not matched above: AlphaAccountChoice, and the empty text
    // an out-of-range sort gives.
    return {QStringLiteral("Con ID Num")};
}

// Replaces all tab stops. Each stop is a copy when its top line is set, so the caller's list is
// unchanged and can be reused without the line.
void setTabs(ReportCanvas& canvas, const QList<TabStop>& stops, bool lineAbove = false)
{
    canvas.clearTabs();
    for (TabStop stop : stops) {
        if (lineAbove)
            stop.box = BoxLine::Top;
        canvas.addTab(stop);
    }
}

void printBold(ReportCanvas& canvas, const QString& line)
{
    canvas.setBold(true);
    canvas.println(line);
    canvas.setBold(false);
}

// The three gift registers: a line per gift with its first split, a line per further split.
class GiftRegister {
public:
    GiftRegister(ReportCanvas& canvas, const tDepositPrint& print)
        : canvas_(canvas)
        , print_(print)
    {
    }

    // Prints the heading, then one or more lines per gift while keeping the overall total and a
    // total per gift kind, then the total block. The kind totals are indexed by tGiftKind, in the
    // same order as the labels below.
    void draw(const NextDepositGift& next, const std::function<bool(int)>& rowDone)
    {
        setRowTabs();
        printBold(canvas_, QStringLiteral("\tAudit Register for Deposit ID : ") + print_.Deposit);
        canvas_.println(QStringLiteral("\tReport Date : ") + print_.ReportDate);
        columnHeading();

        Currency total;
        std::array<Currency, 4> kinds{};
        int done = 0;
        while (const std::optional<tDepositGift> nextGift = next()) {
            const tDepositGift& gift = *nextGift;
            const Currency giftTotal = gift.Total();
            total += giftTotal;
            kinds[size_t(GiftKind(gift.CheckNumber))] += giftTotal;
            // A gift with no splits still gets its one line, with an empty account and a zero
            // amount from this default split.
            const tDepositSplit none;
            const tDepositSplit& first = gift.Splits.isEmpty() ? none : gift.Splits.first();
            line(leading(gift) + gift.Name() + Tab + giftTotal.toCurrencyText() + Tab + first.Account + Tab
                 + first.Amount.toCurrencyText());
            // Further splits skip to the Breakdown column. In the plain register the leading tab,
            // name and total make three tabs, firstColumns() plus one. The envelope and check
            // registers add a column, making four.
            for (qsizetype i = 1; i < gift.Splits.size(); ++i)
                line(QString(firstColumns() + 1, QLatin1Char('\t')) + gift.Splits.at(i).Account + Tab
                     + gift.Splits.at(i).Amount.toCurrencyText());
            // done counts gifts, not lines. When rowDone returns false the loop stops, and the
            // totals cover only the gifts read so far.
            if (rowDone && !rowDone(++done))
                break;
        }

        const bool plain = print_.Type == tDepositReportType::Register;
        // The first total stop spans the columns before Total: 2.5 in the plain register, and 2.95
        // in the others, the 0.7 and 2.25 widths of their first two row stops. Either way the
        // total lands under the Total column.
        const QList<TabStop> totalTabs{plain ? TabStop::at(0.6, 2.5) : TabStop::at(0.5, 2.95),
                                       TabStop::following(1.0, Justify::Right)};
        setTabs(canvas_, totalTabs, true);
        canvas_.setBold(true);
        canvas_.println(QStringLiteral("\tTotal\t") + total.toCurrencyText());
        if (print_.Type == tDepositReportType::WithCheckInfo) {
            // Three blank lines, then a line for each kind whose total is above zero; kinds with
            // nothing are left out.
            for (int i = 0; i < 3; ++i)
                canvas_.newLine();
            setTabs(canvas_, totalTabs);
            const std::array<QString, 4> labels{QStringLiteral("\tTotal Cash Contributions\t"),
                                                QStringLiteral("\tTotal Credit Card Contributions\t"),
                                                QStringLiteral("\tTotal Receipt Contributions\t"),
                                                QStringLiteral("\tTotal Check Contributions\t")};
            for (size_t i = 0; i < kinds.size(); ++i)
                if (kinds[i] > Currency())
                    canvas_.println(labels[i] + kinds[i].toCurrencyText());
        }
        canvas_.setBold(false);
    }

private:
    // Tabs before the account: name and total, or the envelope or check column too.
    int firstColumns() const { return print_.Type == tDepositReportType::Register ? 2 : 3; }

    QString leading(const tDepositGift& gift) const
    {
        switch (print_.Type) {
        case tDepositReportType::WithEnvelopes:
            // An envelope number of zero or less prints as a blank column.
            return Tab + (gift.EnvNum > 0 ? QString::number(gift.EnvNum) : QString()) + Tab;
        case tDepositReportType::WithCheckInfo:
            return Tab + gift.CheckNumber + Tab;
        default:
            break;
        }
        // The plain register, and any other type, starts with the one leading tab.
        return Tab;
    }

    void setRowTabs()
    {
        // Four stops for the plain register. The others have five, with a narrow first stop for
        // the envelope or check number.
        if (print_.Type == tDepositReportType::Register)
            setTabs(canvas_, {TabStop::at(0.6, 2.5), TabStop::following(1.0, Justify::Right), TabStop::at(4.25, 2.5),
                              TabStop::following(1.25, Justify::Right)});
        else
            setTabs(canvas_, {TabStop::at(0.5, 0.7), TabStop::following(2.25), TabStop::following(1.0, Justify::Right),
                              TabStop::at(4.65, 2.25), TabStop::following(1.25, Justify::Right)});
    }

    void columnHeading()
    {
        canvas_.newLine();
        switch (print_.Type) {
        case tDepositReportType::WithEnvelopes:
            printBold(canvas_, QStringLiteral("\tEnv#\tName\tTotal\tBreakdown\tAmount"));
            break;
        case tDepositReportType::WithCheckInfo:
            printBold(canvas_, QStringLiteral("\tCheck#\tName\tTotal\tBreakdown\tAmount"));
            break;
        default:
            printBold(canvas_, QStringLiteral("\tName\tTotal\tBreakdown\tAmount"));
            break;
        }
        canvas_.newLine();
    }

    // The page break comes after the line that filled the page. The new page repeats the title
    // with its number and the column heading, so a gift's later split lines carry on under a
    // heading.
    void line(const QString& text)
    {
        canvas_.println(text);
        if (canvas_.linesLeft() >= 1)
            return;
        canvas_.newPage();
        canvas_.home();
        printBold(canvas_, QStringLiteral("\tAudit Register for Deposit ID : ") + print_.Deposit);
        canvas_.println(QStringLiteral("\tPage %1").arg(canvas_.pageNumber()));
        columnHeading();
    }

    ReportCanvas& canvas_;
    const tDepositPrint& print_;
};

void drawAccountRegister(ReportCanvas& canvas, const tDepositPrint& print, const NextDepositGift& next,
                         const std::function<bool(int)>& rowDone)
{
    // Every gift is read, or read until rowDone stops, before anything is printed, since the
    // account sums need all the splits. rowDone therefore runs while reading, not while printing.
    DepositAccounts accounts;
    int done = 0;
    while (const std::optional<tDepositGift> gift = next()) {
        accounts.add(*gift);
        if (rowDone && !rowDone(++done))
            break;
    }

    const QList<TabStop> tabs{TabStop::at(0.625, 3), TabStop::following(1.5, Justify::Right)};
    setTabs(canvas, tabs);
    printBold(canvas, QStringLiteral("\tAccounts Register for Deposit ID : ") + print.Deposit);
    canvas.println(QStringLiteral("\tReport date : ") + print.ReportDate);
    canvas.newLine();
    canvas.newLine();
    Currency total;
    // The total adds every account's sum, but only sums above zero get a line.
    for (const tAccountSum& account : accounts.sums(print.Accounts)) {
        total += account.Sum;
        if (account.Sum <= Currency())
            continue;
        canvas.println(Tab + account.Account + Tab + account.Sum.toCurrencyText());
        // A new page starts while one line is still left, with a continued title but no column
        // heading.
        if (canvas.linesLeft() > 1)
            continue;
        canvas.newPage();
        canvas.home();
        printBold(canvas, QStringLiteral("\tAccounts Register for Session ID ") + print.Deposit + QStringLiteral(" - continued"));
        canvas.newLine();
        canvas.newLine();
    }
    setTabs(canvas, tabs, true);
    printBold(canvas, QStringLiteral("\tTotal\t") + total.toCurrencyText());
}

void drawNameDateAmount(ReportCanvas& canvas, const tDepositPrint& print, const NextDepositGift& next,
                        const std::function<bool(int)>& rowDone)
{
    setTabs(canvas, {TabStop::at(0.6, 3), TabStop::following(1.2), TabStop::following(1.25, Justify::Right)});
    printBold(canvas, QStringLiteral("\tName, Date, Amount Register for Deposit ID : ") + print.Deposit);
    canvas.println(QStringLiteral("\tReport Date : ") + print.ReportDate);
    canvas.newLine();
    printBold(canvas, QStringLiteral("\tName\tDate\tAmount"));
    canvas.newLine();
    Currency total;
    int done = 0;
    while (const std::optional<tDepositGift> nextGift = next()) {
        const tDepositGift& gift = *nextGift;
        total += gift.Total();
        canvas.println(Tab + gift.Name() + Tab + qel::text::shortDateText(gift.ConDate) + Tab
                       + gift.Total().toCurrencyText());
        // Pages break with no heading repeated, only a move home.
        if (canvas.linesLeft() < 1) {
            canvas.newPage();
            canvas.home();
        }
        if (rowDone && !rowDone(++done))
            break;
    }
    // 4.8 is 0.6 plus the 3 and 1.2 widths of the name and date stops, so the total sits under the
    // Amount column.
    setTabs(canvas, {TabStop::at(0.6, 4), TabStop::at(4.8, 1.25, Justify::Right)}, true);
    printBold(canvas, QStringLiteral("\tTotal\t") + total.toCurrencyText());
}

} // namespace

const QStringList& DepositReportTypeTexts()
{
    // In the order of tDepositReportType, so a type's value indexes its text.
    static const QStringList texts{QStringLiteral("Deposit register"),
                                   QStringLiteral("Deposit register with Envelope Numbers"),
                                   QStringLiteral("Deposit register showing Check # info"),
                                   QStringLiteral("Account register"), QStringLiteral("Name, Date, and Amount")};
    return texts;
}

QStringList DepositSortChoices(tDepositReportType type)
{
    switch (type) {
    case tDepositReportType::Register:
        // The first choice of each list is the default. NameDateAmount offers only name order, by
        // the fall-through below.
        return {EntryChoice, AlphaChoice};
    case tDepositReportType::WithEnvelopes:
        return {EntryChoice, EnvelopeChoice, AlphaChoice};
    case tDepositReportType::WithCheckInfo:
        return {EntryChoice, CheckChoice, AlphaChoice};
    case tDepositReportType::AccountRegister:
        return {AlphaAccountChoice};
    case tDepositReportType::NameDateAmount:
        break;
    }
    return {AlphaChoice};
}

QStringList DepositSortColumns(tDepositReportType type, int sort)
{
    const QStringList choices = DepositSortChoices(type);
    // A sort outside the choices gives an empty choice, which sortColumns takes as entry order.
    return sortColumns(sort >= 0 && sort < choices.size() ? choices.at(sort) : QString());
}

tGiftKind GiftKind(const QString& checkNumber)
{
    // The position of the trimmed check number in CheckWords is taken as the kind, which this
    // assertion ties to the first three enumerators. A number not found there, an empty one too,
    // is a check, and surrounding spaces do not change the kind.
    static_assert(int(tGiftKind::Cash) == 0 && int(tGiftKind::CreditCard) == 1 && int(tGiftKind::Receipt) == 2);
    const qsizetype word = CheckWords.indexOf(checkNumber.trimmed());
    return word < 0 ? tGiftKind::Check : tGiftKind(word);
}

Currency tDepositGift::Total() const
{
    // The sum of the split amounts alone; a gift without splits totals zero here.
    Currency total;
    for (const tDepositSplit& split : Splits)
        total += split.Amount;
    return total;
}

QString tDepositGift::Name() const
{
    // A giver not on file is named from the key and the archived name, not from the stored name
    // columns.
    if (!OnFile)
        return NotOnFileGiverName(IndivId, ArchivedName);
    return LastName + QStringLiteral(", ") + GoesBy;
}

void DepositAccounts::add(const tDepositGift& gift)
{
    // Splits are grouped by AccountKey, and each group keeps whichever trimmed spelling compares
    // lowest as a QString. For example, Building then BUILDING keeps BUILDING, since U sorts
    // before u.
    for (const tDepositSplit& split : gift.Splits) {
        const QString folded = AccountKey(split.Account);
        const QString spelt = split.Account.trimmed();
        auto at = byFolded_.find(folded);
        if (at == byFolded_.end())
            at = byFolded_.insert(folded, {spelt, Currency()});
        else if (spelt < at->Account)
            at->Account = spelt;
        at->Sum += split.Amount;
    }
}

QList<tAccountSum> DepositAccounts::sums(const QStringList& accounts) const
{
    // QMap gives the values in key order, so the sums come sorted by folded account. An empty
    // spelling prints as BlankAccountText, and one found in the accounts list takes the list's
    // spelling.
    QList<tAccountSum> sums = byFolded_.values();
    for (tAccountSum& sum : sums) {
        if (sum.Account.isEmpty())
            sum.Account = BlankAccountText;
        else if (const std::optional<QString> listed = ListedAccount(sum.Account, accounts))
            sum.Account = *listed;
    }
    return sums;
}

QList<tAccountSum> AccountSums(const QList<tDepositGift>& gifts, const QStringList& accounts)
{
    DepositAccounts sums;
    for (const tDepositGift& gift : gifts)
        sums.add(gift);
    return sums.sums(accounts);
}

void DrawDepositRegister(ReportCanvas& canvas, const tDepositPrint& print, const NextDepositGift& next,
                         const std::function<bool(int)>& rowDone)
{
    // The same left margin is used on both sides, and home puts the drawing point at the top
    // before any register starts.
    canvas.setMargins(print.TopMargin, print.BottomMargin, LeftMargin, LeftMargin);
    canvas.setFont(print.FontName, print.FontSize);
    canvas.home();
    switch (print.Type) {
    case tDepositReportType::AccountRegister:
        drawAccountRegister(canvas, print, next, rowDone);
        return;
    case tDepositReportType::NameDateAmount:
        drawNameDateAmount(canvas, print, next, rowDone);
        return;
    default:
        GiftRegister(canvas, print).draw(next, rowDone);
        return;
    }
}

void DrawDepositRegister(ReportCanvas& canvas, const tDepositPrint& print, const QList<tDepositGift>& gifts,
                         const std::function<bool(int)>& rowDone)
{
    qsizetype at = 0;
    // The list is read through a callback that hands out each gift in turn. The index is captured
    // by reference, which holds because the call finishes before the index goes out of scope.
    DrawDepositRegister(
        canvas, print,
        [&]() -> std::optional<tDepositGift> {
            if (at == gifts.size())
                return std::nullopt;
            return gifts.at(at++);
        },
        rowDone);
}

} // namespace qel::contributions
