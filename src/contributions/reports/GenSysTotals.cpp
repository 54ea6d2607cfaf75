#include "contributions/reports/GenSysTotals.h"

#include "contributions/giving/GiftLines.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

#include <QHash>
#include <QSet>

namespace qel::contributions {

using qel::db::Currency;
using qel::db::Filter;
using qel::db::Op;

tGenSysTotals GatherGenSysTotals(qel::db::Connection& connection, const QStringList& accounts, const QDate& priorStart,
                                 const QDate& from, const QDate& to)
{
    const QString date = QStringLiteral("r.Con Date");
    const qel::db::FieldDef& dateField
        = *connection.catalogueTable(QStringLiteral("ContribRecords"))->field(QStringLiteral("Con Date"));
    const QVariant fromValue = qel::db::FieldValue::toDatabase(dateField, from);

    qel::db::Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    JoinGiftLines(s, QStringLiteral("r"));
    const GiftLines gifts(s, QStringLiteral("r"));
    const QString dateSql = s.sql(date);
    const QString prior = QStringLiteral("SUM(CASE WHEN %1 < ? THEN %2 ELSE 0 END)");
    const QString period = QStringLiteral("SUM(CASE WHEN %1 < ? THEN 0 ELSE %2 END)");
    // Per stored account, before the report period and in it: the splits, and apart the stored
    // totals of gifts without splits (whose account is empty, as a blank split's is).
    s.column(QStringLiteral("s.Account"))
        .expression(prior.arg(dateSql, gifts.splitAmount()), QStringLiteral("Prior"), qel::db::FieldType::Money,
                    {fromValue})
        .expression(period.arg(dateSql, gifts.splitAmount()), QStringLiteral("Period"), qel::db::FieldType::Money,
                    {fromValue})
        .expression(prior.arg(dateSql, gifts.storedTotal()), QStringLiteral("No Account Prior"),
                    qel::db::FieldType::Money, {fromValue})
        .expression(period.arg(dateSql, gifts.storedTotal()), QStringLiteral("No Account Period"),
                    qel::db::FieldType::Money, {fromValue})
        .expression(QStringLiteral("COUNT(%1)").arg(s.sql(QStringLiteral("s.Split ID Num"))), QStringLiteral("Splits"),
                    qel::db::FieldType::Int32)
        .where(Filter::where(date, Op::GreaterOrEqual, priorStart) && Filter::where(date, Op::LessOrEqual, to))
        .groupBy(QStringLiteral("s.Account"));
    qel::db::Query sums(connection);
    sums.setSelect(s);
    sums.open();

    tGenSysTotals totals;
    totals.Accounts = accounts;
    totals.PriorActivity.assign(size_t(accounts.size()), Currency());
    totals.ReportPeriod.assign(size_t(accounts.size()), Currency());
    // The first list position of each name, by the one account match.
    QHash<QString, int> position;
    for (int i = int(accounts.size()) - 1; i >= 0; --i)
        position.insert(AccountKey(accounts.at(i)), i);
    QSet<QString> unknownSeen;
    Currency noAccountPrior, noAccountPeriod;
    for (sums.first(); !sums.eof(); sums.next()) {
        noAccountPrior += sums.fieldByName(QStringLiteral("No Account Prior")).asCurrency();
        noAccountPeriod += sums.fieldByName(QStringLiteral("No Account Period")).asCurrency();
        if (sums.fieldByName(QStringLiteral("Splits")).asInteger() == 0)
            continue;  // only gifts without splits
        const QString account = sums.value(QStringLiteral("Account")).toString();
        const QString folded = AccountKey(account);
        if (const auto at = position.constFind(folded); at != position.cend()) {
            totals.PriorActivity[size_t(*at)] += sums.fieldByName(QStringLiteral("Prior")).asCurrency();
            totals.ReportPeriod[size_t(*at)] += sums.fieldByName(QStringLiteral("Period")).asCurrency();
        } else if (account.trimmed().isEmpty()) {
            totals.BlankAccount = true;
        } else if (!unknownSeen.contains(folded)) {
            unknownSeen.insert(folded);
            totals.UnknownAccounts << account;
        }
    }
    if (!noAccountPrior.isZero() || !noAccountPeriod.isZero()) {
        totals.Accounts << NoAccountText;
        totals.PriorActivity.push_back(noAccountPrior);
        totals.ReportPeriod.push_back(noAccountPeriod);
    }
    for (size_t i = 0; i < totals.PriorActivity.size(); ++i) {
        totals.PriorTotal += totals.PriorActivity[i];
        totals.PeriodTotal += totals.ReportPeriod[i];
    }
    return totals;
}

QStringList GenSysAccountMessages(const tGenSysTotals& totals)
{
    QStringList messages;
    if (totals.BlankAccount)
        messages << QStringLiteral("One of your contributions contained a blank account name.\r\r"
                                   "Use the Scan for Blank Accounts item on the Contributions\r"
                                   "Utility menu to see where it is located. You must have an\r"
                                   "account name in every donation.");
    for (const QString& account : totals.UnknownAccounts)
        messages << QStringLiteral("The following account name does not appear to be on\raccounts list:  ") + account
                        + QStringLiteral("\r\rIf this account DOES appear, then exit the program and\r"
                                         "re-enter it. If you get the same error again, then you\r"
                                         "will have to re-enter your accounts list or contact us\r"
                                         "for help on how to extract it from a backup.\r\r"
                                         "If it is NOT in your accounts list, use the Scan for\r"
                                         "Account Names item on the Contributions Utility Menu.");
    return messages;
}

} // namespace qel::contributions
