#pragma once

// The deposit register: what goes to the bank with one deposit and the registers the office keeps
// of it. The gifts of the deposit and their lines are read as the register reaches them
// (DepositGifts.h), the deposit bound as a value; every register totals a gift as the sum of its splits, never its
// stored "Total", but for a gift without splits: its one line is its stored total under
// "(no account)".

#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

enum class tDepositReportType { Register, WithEnvelopes, WithCheckInfo, AccountRegister, NameDateAmount };

// "Report Type" in its order, and the "Sort Order" choices of each type (the first is chosen).
const QStringList& DepositReportTypeTexts();
QStringList DepositSortChoices(tDepositReportType type);

// The kind of a gift by its check number: "CASH", "CC" and "RECEIPT" exactly, anything else (an
// empty check number too) a check.
enum class tGiftKind { Cash, CreditCard, Receipt, Check };
tGiftKind GiftKind(const QString& checkNumber);

struct tDepositSplit {
    QString Account;
    qel::db::Currency Amount;
};

struct tDepositGift {
    qint32 ConId = 0;
    std::optional<qint32> IndivId;  // nothing for a gift that names no giver
    bool OnFile = false;  // the giver still exists
    QString ArchivedName; // of a giver not on file: "Last, First" as the archive keeps the number
    QString LastName;
    QString GoesBy;
    qint32 EnvNum = 0;
    QString CheckNumber;
    QDate ConDate;
    QList<tDepositSplit> Splits;  // its lines: the splits, or the one line of a gift without splits

    qel::db::Currency Total() const;
    // "Last Name, Goes By"; of a giver not on file as NotOnFileGiverName names them.
    QString Name() const;
};

struct tAccountSum {
    QString Account;
    qel::db::Currency Sum;
};

// The result columns of a deposit's gifts that sort choice `sort` of `type` orders them by; the
// entry order last, so that equal names keep the order they were entered in.
QStringList DepositSortColumns(tDepositReportType type, int sort);

// The accounts of the gifts added, by the one account match, sorted without regard to case: an
// account of `accounts` under the list's spelling, a blank one as "(blank account)", any other
// under its spelling that sorts first.
class DepositAccounts {
public:
    void add(const tDepositGift& gift);
    QList<tAccountSum> sums(const QStringList& accounts) const;

private:
    QMap<QString, tAccountSum> byFolded_;
};
QList<tAccountSum> AccountSums(const QList<tDepositGift>& gifts, const QStringList& accounts);

struct tDepositPrint {
    tDepositReportType Type = tDepositReportType::Register;
    QString Deposit;
    QString ReportDate;  // as printed
    QStringList Accounts;  // the accounts list, whose spelling the account register prints
    QString FontName = QStringLiteral("Courier New");
    double FontSize = 12;
    double TopMargin = 0.5;
    double BottomMargin = 0.75;
};

// The gifts of a register one by one, in their order; nothing after the last.
using NextDepositGift = std::function<std::optional<tDepositGift>()>;

// Draws the chosen register of the gifts `next` gives, reading each as the register reaches it.
// `rowDone` is told the gifts done so far after each one and says whether to go on.
void DrawDepositRegister(qel::report::ReportCanvas& canvas, const tDepositPrint& print, const NextDepositGift& next,
                         const std::function<bool(int done)>& rowDone = {});
void DrawDepositRegister(qel::report::ReportCanvas& canvas, const tDepositPrint& print,
                         const QList<tDepositGift>& gifts, const std::function<bool(int done)>& rowDone = {});

} // namespace qel::contributions
