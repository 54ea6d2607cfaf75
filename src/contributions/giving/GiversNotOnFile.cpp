/*
 * Counts and names the gifts whose giver number matches no person on file, and words them for
 * reports. countedByGiver groups such gifts by giver number over the select built by
 * giftsOfGivers. GiversNotOnFile adds date and account limits and then calls NamedGiversNotOnFile,
 * which looks the names up in the archive and sorts. text, GiversNotOnFileLines, NotCountedLine
 * and GiversNotCountedLine turn the results into message lines.
 */
#include "contributions/giving/GiversNotOnFile.h"

#include "contributions/giving/GiftLines.h"
#include "contributions/giving/GiverNumbers.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/ui/CountedChange.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::core::schema::GiftsTable;
using qel::core::schema::IndivIdField;
using qel::core::schema::PersonTable;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Select;

QHash<qint32, QString> ArchivedNames(qel::db::Connection& connection, const QVariantList& numbers)
{
    QHash<qint32, QString> names;
    QVariantList numbered;
    // Only numbers above 0 are looked up. With none left, the archive is never queried and the
    // result is empty.
    for (const QVariant& number : numbers)
        if (number.toLongLong() > 0)
            numbered << number;
    if (numbered.isEmpty())
        return names;
    Select s(connection, QStringLiteral("Archive"));
    for (const char* column : {"Indiv ID Num", "Last Name", "First Name", "Archive Date", "Arc ID Num"})
        s.column(QString::fromLatin1(column));
    s.where(Filter::where(IndivIdField, Op::InList, numbered));
    qel::db::Query rows(connection);
    rows.setSelect(s);
    // Rows come oldest archive first. When a number was archived more than once, each insert
    // overwrites the earlier name, so the latest one stays.
    rows.setSortOrder({QStringLiteral("Archive Date"), QStringLiteral("Arc ID Num")});
    rows.open();
    for (rows.first(); !rows.eof(); rows.next())
        names.insert(qint32(rows.fieldByName(IndivIdField).asInteger()),
                     rows.value(QStringLiteral("Last Name")).toString().trimmed() + QStringLiteral(", ")
                         + rows.value(QStringLiteral("First Name")).toString().trimmed());
    return names;
}

QString GiverNotOnFile::text() const
{
    // A giver with no number shows "(no giver number)". An archived name, when one was found,
    // follows the number.
    QString giver = GiverNumberText(indivID);
    if (!archivedName.isEmpty())
        giver += QStringLiteral(" (archived as %1)").arg(archivedName);
    return QStringLiteral("%1: %2, %3")
        .arg(giver, qel::ui::countOf(gifts, QStringLiteral("gift"), QStringLiteral("gifts")), given.toCurrencyText());
}

QString GiversNotOnFileLines(const QList<GiverNotOnFile>& givers)
{
    QStringList lines;
    for (const GiverNotOnFile& giver : givers)
        lines << giver.text();
    return FirstLinesOf(lines);
}

QString NotCountedLine(qint64 count, const QString& one, const QString& many, const qel::db::Currency& sum,
                       const QString& whose, const std::optional<qel::db::Currency>& inPeriod)
{
    // The result is an empty string when nothing was left out.
    if (count == 0)
        return {};
    QString line = QStringLiteral("Not counted: %1, %2, %3")
                       .arg(qel::ui::countOf(count, one, many), sum.toCurrencyText(), whose);
    // The period amount is added only when it differs from the total. For example, $120.00 left
    // out overall with $40.00 of it in the period adds " ($40.00 in the report period)".
    if (inPeriod && *inPeriod != sum)
        line += QStringLiteral(" (%1 in the report period)").arg(inPeriod->toCurrencyText());
    return line;
}

namespace {

std::pair<qint64, qel::db::Currency> giftsOf(const QList<GiverNotOnFile>& givers)
{
    qint64 gifts = 0;
    qel::db::Currency given;
    for (const GiverNotOnFile& giver : givers) {
        gifts += giver.gifts;
        given += giver.given;
    }
    return {gifts, given};
}

} // namespace

QString GiversNotCountedLine(const QList<GiverNotOnFile>& givers, const std::optional<QList<GiverNotOnFile>>& ofPeriod)
{
    const auto [gifts, given] = giftsOf(givers);
    // A gift without a giver number never had a giver on file: "no longer" would be untrue of it.
    const bool noNumber = std::any_of(givers.begin(), givers.end(),
                                      [](const GiverNotOnFile& giver) { return !giver.indivID.has_value(); });
    const QString whose = noNumber ? QStringLiteral("without a giver on file") : QStringLiteral("of givers no longer on file");
    // From `ofPeriod` only the amount is used; its gift count is ignored.
    return NotCountedLine(gifts, QStringLiteral("gift"), QStringLiteral("gifts"), given, whose,
                          ofPeriod ? std::optional(giftsOf(*ofPeriod).second) : std::nullopt);
}

namespace {

// The gifts whose giver is not on file counted and added up by giver number, unnamed, of the gifts
// `where` selects: `s` is the gifts joined to their people and lines.
QList<GiverNotOnFile> countedByGiver(qel::db::Connection& connection, Select& s, const Filter& where)
{
    const GiftLines lines(s, QStringLiteral("g"));
    // Gives one row per giver number. A gift with several splits joins to several rows, so gifts
    // are counted as distinct gift ids while SUM adds each line's amount. A null person id after
    // the left join marks a giver not on file. Grouping by the gift's own number puts all gifts
    // with no giver number into one group, since SQL groups nulls together.
    s.column(QStringLiteral("g.Indiv ID Num"))
        .expression(QStringLiteral("COUNT(DISTINCT %1)").arg(s.sql(QStringLiteral("g.Con ID Num"))), QStringLiteral("Gifts"),
                    qel::db::FieldType::Int32)
        .expression(QStringLiteral("SUM(%1)").arg(lines.amount()), QStringLiteral("Given"), qel::db::FieldType::Money)
        .where(Filter::where(QStringLiteral("i.Indiv ID Num"), Op::IsEmpty) && where)
        .groupBy(QStringLiteral("g.Indiv ID Num"));
    qel::db::Query sums(connection);
    sums.setSelect(s);
    sums.open();
    QList<GiverNotOnFile> givers;
    for (sums.first(); !sums.eof(); sums.next()) {
        GiverNotOnFile giver;
        if (!sums.value(IndivIdField).isNull())
            giver.indivID = qint32(sums.fieldByName(IndivIdField).asInteger());
        giver.gifts = sums.fieldByName(QStringLiteral("Gifts")).asInteger();
        giver.given = sums.fieldByName(QStringLiteral("Given")).asCurrency();
        givers << giver;
    }
    return givers;
}

// The gifts joined to their givers on file and, the people first so that only the gifts of no
// one are joined to them, their lines.
Select giftsOfGivers(const qel::db::Connection& connection)
{
    Select s(connection, GiftsTable, QStringLiteral("g"));
    s.join(PersonTable, QStringLiteral("i"), IndivIdField, QStringLiteral("g.Indiv ID Num"), Select::Join::Left);
    JoinGiftLines(s, QStringLiteral("g"));
    return s;
}

} // namespace

QList<GiverNotOnFile> GiversNotOnFile(qel::db::Connection& connection, const std::optional<QDate>& from,
                                      const std::optional<QDate>& to, const std::optional<QString>& account)
{
    const QString date = QStringLiteral("g.Con Date");
    Filter dates;
    // With neither date, `dates` stays a default Filter. With only `to`, the upper bound is
    // combined with that default.
    if (from)
        dates = Filter::where(date, Op::GreaterOrEqual, *from);
    if (to)
        dates = dates && Filter::where(date, Op::LessOrEqual, *to);
    Select s = giftsOfGivers(connection);
    // Limits the lines to splits on that account, matched by WhereAccountIs's trimmed,
    // case-insensitive rule. A missing split account counts as empty, so gifts without splits are
    // kept only when `account` is empty.
    if (account)
        WhereAccountIs(s, connection.dialect(), QStringLiteral("s.Account"), *account);
    return NamedGiversNotOnFile(connection, countedByGiver(connection, s, dates));
}

QList<GiverNotOnFile> GiftsOfGiversNotOnFile(qel::db::Connection& connection, const Filter& gifts)
{
    // Unlike GiversNotOnFile, the result is neither named from the archive nor sorted.
    Select s = giftsOfGivers(connection);
    return countedByGiver(connection, s, gifts);
}

QList<GiverNotOnFile> NamedGiversNotOnFile(qel::db::Connection& connection, QList<GiverNotOnFile> givers)
{
    QVariantList numbers;
    for (const GiverNotOnFile& giver : givers)
        if (giver.indivID)
            numbers << *giver.indivID;
    const QHash<qint32, QString> names = ArchivedNames(connection, numbers);
    for (GiverNotOnFile& giver : givers)
        if (giver.indivID)
            giver.archivedName = names.value(*giver.indivID);
    // Givers without a number sort first, then the rest by number: givers 12, none and 5 come out
    // as none, 5, 12.
    std::sort(givers.begin(), givers.end(), [](const GiverNotOnFile& a, const GiverNotOnFile& b) {
        return std::tuple(a.indivID.has_value(), a.indivID.value_or(0)) < std::tuple(b.indivID.has_value(), b.indivID.value_or(0));
    });
    return givers;
}

} // namespace qel::contributions
