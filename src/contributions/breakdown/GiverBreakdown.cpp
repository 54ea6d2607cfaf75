/*
 * Sums one giver's gift lines per split account with a single grouped query, then arranges the
 * sums in the order of the accounts list. periodFilter supplies the date bounds, which are added
 * to the giver condition only when there are any. Each result group is matched to the list through
 * AccountKey. Groups that are blank or not on the list fold into one off-list total, and the
 * stored totals of all groups fold into the "(no account)" line.
 */
#include "contributions/breakdown/GiverBreakdown.h"

#include "contributions/giving/GiftLines.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

#include <QHash>

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::db::Currency;
using qel::db::Filter;
using qel::db::Op;

const QString NotOnAccountsListText = QStringLiteral("(not on the accounts list)");

namespace {

// An empty filter for AllData tells the caller to add no date condition. CurrentYear has no upper
// bound, so records dated after today still count.
Filter periodFilter(tBreakdownPeriod period, const QDate& today)
{
    const QString date = QStringLiteral("r.Con Date");
    switch (period) {
    case tBreakdownPeriod::CurrentYear:
        return Filter::where(date, Op::GreaterOrEqual, QDate(today.year(), 1, 1));
    case tBreakdownPeriod::LastYear:
        return Filter::where(date, Op::GreaterOrEqual, QDate(today.year() - 1, 1, 1))
               && Filter::where(date, Op::LessOrEqual, QDate(today.year() - 1, 12, 31));
    case tBreakdownPeriod::AllData:
        break;
    }
    return {};
}

} // namespace

QList<tAccountTotal> GiverBreakdown(qel::db::Connection& connection, qint32 indivID, const QStringList& accounts,
                                    tBreakdownPeriod period, const QDate& today)
{
    qel::db::Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    JoinGiftLines(s, QStringLiteral("r"));
    const GiftLines gifts(s, QStringLiteral("r"));
    Filter wanted = Filter::where(QStringLiteral("r.Indiv ID Num"), Op::Equal, indivID);
    if (const Filter when = periodFilter(period, today); !when.isEmpty())
        wanted = wanted && when;
    // Each group row carries two sums: the split amounts under Given, and GiftLines' stored-total
    // expression under Without Splits.
    s.column(QStringLiteral("s.Account"))
        .expression(QStringLiteral("SUM(%1)").arg(gifts.splitAmount()), QStringLiteral("Given"), qel::db::FieldType::Money)
        .expression(QStringLiteral("SUM(%1)").arg(gifts.storedTotal()), QStringLiteral("Without Splits"),
                    qel::db::FieldType::Money)
        .where(wanted)
        .groupBy(QStringLiteral("s.Account"));
    qel::db::Query sums(connection);
    sums.setSelect(s);
    sums.open();

    // The list's position of each account name, by its case-folded form.
    QHash<QString, int> position;
    // Filling from the last index down means that when two names give the same key, the earlier
    // position is inserted last and wins. For example, a list "General", "GENERAL" sends both to
    // position 0.
    for (int i = int(accounts.size()) - 1; i >= 0; --i)
        position.insert(AccountKey(accounts.at(i)), i);
    QList<Currency> totals(accounts.size());
    Currency offList;
    Currency withoutSplits;
    for (sums.first(); !sums.eof(); sums.next()) {
        const QString account = AccountKey(sums.value(QStringLiteral("Account")).toString());
        const Currency given = sums.fieldByName(QStringLiteral("Given")).asCurrency();
        // A blank account never matches, even if the list holds a blank name, so its sum goes off
        // the list.
        if (const auto at = position.constFind(account); at != position.cend() && !account.isEmpty())
            totals[*at] += given;
        else
            offList += given;
        // The stored-total sum is added for every group, whether or not its account is on the
        // list.
        withoutSplits += sums.fieldByName(QStringLiteral("Without Splits")).asCurrency();
    }

    QList<tAccountTotal> lines;
    // Only totals above zero are kept, in list order. The off-list line and then the no-account
    // line follow, each only when it is above zero.
    for (int i = 0; i < accounts.size(); ++i)
        if (totals.at(i) > Currency())
            lines << tAccountTotal{accounts.at(i), totals.at(i)};
    if (offList > Currency())
        lines << tAccountTotal{NotOnAccountsListText, offList};
    if (withoutSplits > Currency())
        lines << tAccountTotal{NoAccountText, withoutSplits};
    return lines;
}

} // namespace qel::contributions
