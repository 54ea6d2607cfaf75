/*
 * Lets reports match accounts by one trimmed, case-insensitive key, and lists the gifts that have
 * no split rows. AccountKey, WhereAccountIs and ListedAccount pass that same rule on to the core
 * TextKey helpers, for text in memory, in a query and against a list. AllGiftsWithoutSplits reads
 * such gifts with their givers' names and sorts them. GiftsWithoutSplitsLines and FirstLinesOf
 * turn them into message text capped at 20 lines.
 */
#include "contributions/giving/GiftLines.h"

#include "contributions/giving/GiverNumbers.h"
#include "core/DateTexts.h"
#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Dialect.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::core::schema::IndivIdField;

const QString NoAccountText = QStringLiteral("(no account)");
const QString BlankAccountText = QStringLiteral("(blank account)");

namespace {

constexpr qsizetype NamedLinesAtMost = 20;

} // namespace

QString AccountKey(const QString& account)
{
    return qel::core::TextKey(account);
}

void WhereAccountIs(qel::db::Select& select, const qel::db::Dialect& /*the filter takes the engine's*/, const QString& column,
                    const QString& account)
{
    select.where(qel::core::TextKeyIs(column, account));
}

std::optional<QString> ListedAccount(const QString& typed, const QStringList& accounts)
{
    return qel::core::ListedSpelling(typed, accounts);
}

QList<GiftWithoutSplits> AllGiftsWithoutSplits(qel::db::Connection& connection)
{
    qel::db::Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("g"));
    JoinGiftLines(s, QStringLiteral("g"));
    // The left join keeps gifts whose giver is not on file. For those gifts the "Giver" column,
    // which is the person's own number, is null.
    s.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField,
           QStringLiteral("g.Indiv ID Num"), qel::db::Select::Join::Left);
    for (const char* column : {"g.Con ID Num", "g.Indiv ID Num", "g.Con Date", "g.Total", "i.Last Name", "i.First Name"})
        s.column(QString::fromLatin1(column));
    s.column(QStringLiteral("i.Indiv ID Num"), QStringLiteral("Giver"));
    s.whereSql(GiftLines(s, QStringLiteral("g")).withoutSplits());
    qel::db::Query rows(connection);
    rows.setSelect(s);
    rows.open();
    struct Named {
        GiftWithoutSplits gift;
        QString last, first;
        std::optional<qint32> giver;
    };
    std::vector<Named> named;
    for (rows.first(); !rows.eof(); rows.next()) {
        std::optional<qint32> giver;
        if (!rows.value(IndivIdField).isNull())
            giver = qint32(rows.fieldByName(IndivIdField).asInteger());
        const QString last = rows.fieldByName(QStringLiteral("Last Name")).asString();
        const QString first = rows.fieldByName(QStringLiteral("First Name")).asString();
        // A null "Giver" means the join found no person, so the name is built from the gift's own
        // number, for example "12 (not on file)".
        const QString name = rows.value(QStringLiteral("Giver")).isNull() ? NotOnFileGiverName(giver)
                                                                          : last + QStringLiteral(", ") + first;
        named.push_back({{rows.fieldByName(QStringLiteral("Con ID Num")).asInteger(), name,
                          rows.fieldByName(QStringLiteral("Con Date")).asDate().value_or(QDate()),
                          rows.fieldByName(QStringLiteral("Total")).asCurrency()},
                         last.toCaseFolded(), first.toCaseFolded(), giver});
    }
    // Sorting on case-folded names puts "adams" and "Adams" together. Ties go by giver number,
    // with no number first because std::optional orders nullopt lowest, then by date, then by gift
    // id.
    std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        return std::tie(a.last, a.first, a.giver, a.gift.date, a.gift.giftID)
               < std::tie(b.last, b.first, b.giver, b.gift.date, b.gift.giftID);
    });
    QList<GiftWithoutSplits> gifts;
    for (const Named& gift : named)
        gifts << gift.gift;
    return gifts;
}

QString GiftsWithoutSplitsLines(const QList<GiftWithoutSplits>& gifts)
{
    QStringList lines;
    // The three-argument arg fills %1 to %3, and the chained arg(giftID) then fills the remaining
    // %4.
    for (const GiftWithoutSplits& gift : gifts)
        lines << QStringLiteral("%1: %2, %3 (Donation # %4)")
                     .arg(gift.giver, qel::core::DateToDisplayText(gift.date), gift.storedTotal.toCurrencyText())
                     .arg(gift.giftID);
    return FirstLinesOf(lines);
}

QString FirstLinesOf(const QStringList& lines)
{
    QString text;
    // With 23 lines, the first 20 are kept and "... and 3 more" follows. An empty list gives an
    // empty string, and any other result starts with a line break.
    for (const QString& line : lines.first(std::min(lines.size(), NamedLinesAtMost)))
        text += QStringLiteral("\n") + line;
    if (lines.size() > NamedLinesAtMost)
        text += QStringLiteral("\n... and %1 more").arg(lines.size() - NamedLinesAtMost);
    return text;
}

} // namespace qel::contributions
