/*
 * Reads the pledgers of one account over a range of pledge years and what each gave, and works out
 * the figures and texts the multi-year reports print. ReadMultiYearPledgers joins people to their
 * pledges and folds consecutive rows of one person into one pledger, which relies on its ORDER BY
 * keeping each person's rows together. ReadMultiYearGiving runs one grouped sum per person, adding
 * one CASE column per pledge year when asked, and YearOf reads those back by offset from the first
 * year. GetDueNow, ShowTotalPledged, GetBalance and DueText work only on the values passed in.
 */
#include "contributions/multiyear/MultiYearPledges.h"

#include "contributions/giving/GiftLines.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/Select.h"

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::core::schema::IndivIdField;
using qel::db::Currency;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Select;

const QString PledgeCompletedText = QStringLiteral("Pledge completed. Thank you!");

namespace {

constexpr int MonthsInYear = 12;

QString yearColumn(int year)
{
    // Alias of a year's sum, e.g. 2024 gives "Y2024"; ReadMultiYearGiving both names the
    // expression and reads it back through this, so the two always match.
    return QStringLiteral("Y%1").arg(year);
}

} // namespace

std::vector<MultiYearPledger> ReadMultiYearPledgers(qel::db::Connection& connection, const MultiYearRange& range)
{
    Select s(connection, QStringLiteral("Individuals"), QStringLiteral("i"));
    s.join(QStringLiteral("ContribPledges"), QStringLiteral("p"), IndivIdField,
           QStringLiteral("i.Indiv ID Num"));
    for (const char* column : {"i.Indiv ID Num", "i.Family ID Num", "i.First Name", "i.Last Name", "p.Pledge Year",
                               "p.Pledge Amount"})
        s.column(QString::fromLatin1(column));
    const qel::db::Dialect& dialect = connection.dialect();
    // Both ends are inclusive; a first year after the last year matches no rows and the run
    // reports nobody.
    s.where(Filter::where(QStringLiteral("p.Pledge Year"), Op::GreaterOrEqual, range.firstYear) &&
            Filter::where(QStringLiteral("p.Pledge Year"), Op::LessOrEqual, range.lastYear));
    WhereAccountIs(s, dialect, QStringLiteral("p.Pledge Account"), range.account);
    QVariantList values;
    QStringList order;
    for (const char* text : {"i.Last Name", "i.First Name"})
        order << dialect.orderTerm(dialect.fold(s.sql(QString::fromLatin1(text))), false);
    // The number keeps two people of one name apart.
    for (const char* key : {"i.Indiv ID Num", "p.Pledge Year", "p.Pledge ID Num"})
        order << dialect.orderTerm(s.sql(QString::fromLatin1(key)), false);
    // The ORDER BY is appended to the built statement; `values` collects the parameters the
    // filters bind.
    QSqlQuery rows = connection.exec(
        s.statement(dialect, values) + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")), values);

    const int indivIDColumn = qel::db::resultColumn(rows, qel::core::schema::IndivIdField);
    const int familyID = qel::db::resultColumn(rows, qel::core::schema::FamilyIdField);
    const int firstName = qel::db::resultColumn(rows, QStringLiteral("First Name"));
    const int lastName = qel::db::resultColumn(rows, QStringLiteral("Last Name"));
    const int year = qel::db::resultColumn(rows, QStringLiteral("Pledge Year"));
    const int amount = qel::db::resultColumn(rows, QStringLiteral("Pledge Amount"));
    std::vector<MultiYearPledger> pledgers;
    while (rows.next()) {
        const qint32 indivID = rows.value(indivIDColumn).toInt();
        // A new pledger starts whenever the number differs from the previous row's, which groups
        // correctly only because the ordering keeps each person's rows adjacent.
        if (pledgers.empty() || pledgers.back().indivID != indivID)
            pledgers.push_back({indivID, rows.value(familyID).toInt(), rows.value(firstName).toString().trimmed(),
                                rows.value(lastName).toString().trimmed(), {}});
        // The amount column is taken as the currency's raw integer and wrapped with fromRaw, with
        // no scaling here.
        pledgers.back().rows.push_back({rows.value(year).toInt(), Currency::fromRaw(rows.value(amount).toLongLong())});
    }
    return pledgers;
}

QDate GivingYearEnd(int year, const QDate& periodEnd)
{
    // E.g. year 2024 with period end 2024-06-30 gives 2024-06-30, year 2023 gives 2023-12-31; for
    // a year after the period end the bound falls before 1 January, so that year's CASE column
    // sums nothing.
    return std::min(QDate(year, 12, 31), periodEnd);
}

Currency MultiYearGiving::TotalOf(qint32 indivID) const
{
    // A person with no giving yields a default-constructed Currency.
    return total.value(indivID);
}

Currency MultiYearGiving::YearOf(qint32 indivID, int year, int firstYear) const
{
    const auto found = byYear.constFind(indivID);
    const qsizetype at = year - firstYear;
    // `at` is the year's offset, e.g. 2025 with firstYear 2024 is index 1; an unknown person, a
    // year outside the stored years, or giving read without byYear all give a default Currency.
    if (found == byYear.cend() || at < 0 || at >= qsizetype(found->size()))
        return {};
    return (*found)[size_t(at)];
}

MultiYearGiving ReadMultiYearGiving(qel::db::Connection& connection, const MultiYearRange& range, bool byYear)
{
    const QString date = QStringLiteral("g.Con Date");
    const qel::db::FieldDef& dateField =
        *connection.catalogueTable(QStringLiteral("ContribRecords"))->field(QStringLiteral("Con Date"));
    // Converts a day into the column's stored form so the CASE bounds compare like the column
    // itself.
    const auto stored = [&](const QDate& day) { return qel::db::FieldValue::toDatabase(dateField, day); };

    // A split counts for the person of its gift, whatever number the split itself carries.
    Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("g"));
    JoinGiftLines(s, QStringLiteral("g"));
    const QString amount = GiftLines(s, QStringLiteral("g")).amount();
    const QString dateSql = s.sql(date);
    s.column(QStringLiteral("g.Indiv ID Num"))
        .expression(QStringLiteral("SUM(%1)").arg(amount), QStringLiteral("Given"), qel::db::FieldType::Money);
    // Number of year columns, e.g. 2024 to 2026 gives 3; a reversed range gives 0.
    const int years = byYear ? std::max(0, range.lastYear - range.firstYear + 1) : 0;
    for (int y = 0; y < years; ++y) {
        const int year = range.firstYear + y;
        // Each year column sums the same amount expression as Given, but only for dates inside
        // that year's bounds.
        s.expression(QStringLiteral("SUM(CASE WHEN %1 >= ? AND %1 <= ? THEN %2 ELSE 0 END)").arg(dateSql, amount),
                     yearColumn(year), qel::db::FieldType::Money,
                     {stored(QDate(year, 1, 1)), stored(GivingYearEnd(year, range.periodEnd))});
    }
    s.where(Filter::where(date, Op::GreaterOrEqual, QDate(range.firstYear, 1, 1)) &&
            Filter::where(date, Op::LessOrEqual, range.periodEnd))
        .groupBy(QStringLiteral("g.Indiv ID Num"));
    // The account is matched on the `s.Account` column, not on the gift's own.
    WhereAccountIs(s, connection.dialect(), QStringLiteral("s.Account"), range.account);
    qel::db::Query sums(connection);
    sums.setSelect(s);
    sums.open();

    MultiYearGiving giving;
    for (sums.first(); !sums.eof(); sums.next()) {
        const qint32 indivID = sums.value(IndivIdField).toInt();
        giving.total.insert(indivID, sums.fieldByName(QStringLiteral("Given")).asCurrency());
        if (years == 0)
            continue;
        // operator[] creates the person's vector; entries are pushed in year order so index y
        // stands for firstYear + y, as YearOf expects.
        std::vector<Currency>& each = giving.byYear[indivID];
        for (int y = 0; y < years; ++y)
            each.push_back(sums.fieldByName(yearColumn(range.firstYear + y)).asCurrency());
    }
    return giving;
}

Currency GetDueNow(const std::vector<MultiYearPledgeRow>& rows, const QDate& periodEnd)
{
    Currency pastDue;
    Currency currentDue;
    for (const MultiYearPledgeRow& row : rows) {
        // Earlier years add in full and later years add nothing. For the period end's year each
        // row overwrites currentDue, so its last row wins: 1200.00 pledged with the period ending
        // in March gives 1200.00 × 3 / 12 = 300.00.
        if (row.year < periodEnd.year())
            pastDue += row.amount;
        else if (row.year == periodEnd.year())
            currentDue = (row.amount * periodEnd.month()).dividedHalfEven(MonthsInYear);
    }
    return pastDue + currentDue;
}

MultiYearPledged ShowTotalPledged(const std::vector<MultiYearPledgeRow>& rows)
{
    MultiYearPledged pledged;
    for (const MultiYearPledgeRow& row : rows)
        pledged.total += row.amount;
    // Counts rows, not distinct years, so two rows in one year count as two periods.
    pledged.count = int(rows.size());
    return pledged;
}

QString PeriodsText(int count)
{
    return count == 1 ? QStringLiteral("1 Year") : QString::number(count) + QStringLiteral(" Years");
}

QString GetBalance(Currency pledged, Currency given, bool summaryReport)
{
    // E.g. pledged 500.00, given 450.00 prints 50.00; given 520.00 prints 20.00 followed by "
    // Over".
    if (given < pledged)
        return (pledged - given).toCurrencyText();
    if (pledged < given)
        return (given - pledged).toCurrencyText() + QStringLiteral(" Over");
    return summaryReport ? QStringLiteral("None") : PledgeCompletedText;
}

QString DueText(Currency dueNow, Currency given)
{
    const Currency due = dueNow - given;
    // A result below zero prints as zero, so giving beyond what is due never shows a negative
    // figure.
    return (due > Currency() ? due : Currency()).toCurrencyText();
}

} // namespace qel::contributions
