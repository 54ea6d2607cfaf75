#pragma once

// What a gift counts in every money report: each of its split rows, on the split's account; and a
// gift without split rows (earlier or imported data, an interrupted entry) once, with its stored
// "Total" and no account, printed as "(no account)". Every report reads its gifts through these
// lines, so that a giver's total never depends on the report.

#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Connection;
class Dialect;
class Select;
}

namespace qel::contributions {

// What a report prints for the account of a gift without splits.
extern const QString NoAccountText;

// The one way every money report matches accounts: trimmed, without regard to case. A split typed
// "youth fund " counts under the list's "Youth Fund".
QString AccountKey(const QString& account);
// The same match as a condition of `select`: `column` (a split's "s.Account", a pledge's
// "p.Pledge Account") names `account`. An empty account matches an empty or missing one.
void WhereAccountIs(qel::db::Select& select, const qel::db::Dialect& dialect, const QString& column,
                    const QString& account);
// The entry of `accounts` that `typed` names, spelt as the list spells it; nothing when none does.
std::optional<QString> ListedAccount(const QString& typed, const QStringList& accounts);

// Joins their splits (ContribSplits, under "s") to the gifts of `select` (ContribRecords, under
// `giftAlias`) so that a gift without splits keeps one line, whose split columns are empty. A
// condition on the split's account leaves those lines out.
void JoinGiftLines(qel::db::Select& select, const QString& giftAlias);

// The lines of a statement that JoinGiftLines joined.
class GiftLines {
public:
    GiftLines(qel::db::Select& select, const QString& giftAlias);

    // The line's account (the split's, "(no account)" for a gift without splits) and amount (the
    // split's, the stored total of a gift without splits) as result columns named `as`.
    void addAccount(const QString& as);
    void addAmount(const QString& as);

    // The SQL of the line's amount, for sums of a report's own.
    QString amount() const;
    // Apart, for sums by the split's account, where the lines of gifts without splits and the
    // splits with a blank account group together: a split's amount (nothing on the line of a
    // gift without splits), and a gift without splits' stored total (nothing on a split's line).
    QString splitAmount() const;
    QString storedTotal() const;
    // The condition that holds on the line of a gift without splits.
    QString withoutSplits() const;

private:
    qel::db::Select& select_;
    QString giftAlias_;
};

// A gift without splits, as the messages name it.
struct GiftWithoutSplits {
    qint64 giftID = 0;
    QString giver;  // "Last, First"
    QDate date;
    qel::db::Currency storedTotal;
};

// Every gift without split rows, of any date, in the order of the givers' names ("Last, First"; a
// giver no longer on file by number, "12 (not on file)"), each giver's by date.
QList<GiftWithoutSplits> AllGiftsWithoutSplits(qel::db::Connection& connection);

// One line a gift, "Adams, Jane: 3/8/2009, $100.00 (Donation # 7)", each after a line break: the
// first 20, then how many more.
QString GiftsWithoutSplitsLines(const QList<GiftWithoutSplits>& gifts);

} // namespace qel::contributions
