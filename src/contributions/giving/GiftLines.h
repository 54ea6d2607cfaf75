#pragma once

// What a gift counts in every money report: each of its split rows, on the split's account; and a
// gift without split rows (earlier or imported data, an interrupted entry) once, with its stored
// "Total" and no account, printed as "(no account)". Every report reads its gifts through these
// lines (core/rules/GiftLines.h), so that a giver's total never depends on the report; here is how
// the reports match and name their accounts.

#include "core/rules/GiftLines.h"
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

// What a report prints for the account of a gift without splits, and for a split's blank account.
extern const QString NoAccountText;
extern const QString BlankAccountText;

// The one way every money report matches accounts: trimmed of white space at both ends (blanks,
// tabs, line breaks, no-break spaces), without regard to case. A split typed "youth fund " or
// converted as "Youth Fund\t" counts under the list's "Youth Fund".
QString AccountKey(const QString& account);
// The same match as a condition of `select`, trimming the same characters: `column` (a split's
// "s.Account", a pledge's "p.Pledge Account") names `account`. An empty account matches an empty or
// missing one.
void WhereAccountIs(qel::db::Select& select, const qel::db::Dialect& dialect, const QString& column,
                    const QString& account);
// The entry of `accounts` that `typed` names, spelt as the list spells it; nothing when none does.
std::optional<QString> ListedAccount(const QString& typed, const QStringList& accounts);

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

// The lines of a message that names what it is about, each after a line break: the first 20,
// then how many more.
QString FirstLinesOf(const QStringList& lines);

} // namespace qel::contributions
