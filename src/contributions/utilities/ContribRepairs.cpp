/*
 * Implements the contribution repair tools as set-based statements over the contribution, split,
 * pledge and person tables. Small Filter builders (ofGift, inYear, ofGiver, noAmount and the like)
 * are combined, then handed to a RowSet to count, update or remove the matching rows, or to a
 * joined Select when a list needs names and dates. Each counting function first calls checkRemove
 * or checkUpdate on the tables and fields its matching change touches, so the rights it would need
 * are tested before any count is shown. Changes that touch several tables run inside one
 * Transaction committed at the end. Splits are found through their contribution's Con ID, so where
 * both change, the split statement must run first.
 */
#include "contributions/utilities/ContribRepairs.h"

#include "contributions/giving/GiverNumbers.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FieldValue.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"
#include "platform/text/ShortDate.h"

#include <QSqlQuery>

#include <algorithm>
#include <set>

namespace qel::contributions {

using qel::core::schema::ConIdField;
using qel::core::schema::EnvNumField;
using qel::core::schema::FamilyIdField;
using qel::core::schema::GiftsTable;
using qel::core::schema::GoesByField;
using qel::core::schema::IndivIdField;
using qel::core::schema::LastNameField;
using qel::core::schema::LastUpdateField;
using qel::core::schema::PersonTable;
using qel::core::schema::PledgeYearField;
using qel::core::schema::SplitsTable;
using qel::db::Filter;
using qel::db::Op;
using qel::db::RowSet;
using qel::db::Select;
using qel::db::TableDef;
using qel::db::Transaction;

namespace contribrepairs {

// Thrown by MoveGiving, and declared in the header so the windows can show the same words.
const QString BlankAccountMessage = QStringLiteral("You cannot save a blank account name!");

namespace {

// The only table name kept here; the others come from the schema catalogue.
const QString PledgesTable = QStringLiteral("ContribPledges");

// Field names as stored, spaces included; they must match the catalogue's spelling exactly.
const QString DepositField = QStringLiteral("Deposit");
const QString ConDateField = QStringLiteral("Con Date");
const QString AccountField = QStringLiteral("Account");
const QString AmountField = QStringLiteral("Amount");
const QString AddressToField = QStringLiteral("Address Statement To");

// Dereferences the catalogue lookup without a check, so every name passed here must be in the
// catalogue.
const TableDef& table(const QString& name)
{
    return *qel::core::schema::findTable(name);
}

// Each call builds a fresh RowSet over one table; with the default filter it spans the whole
// table, as CountClear and Clear use it.
RowSet giftRows(Connection& c, const Filter& where = {}) { return RowSet(c, table(GiftsTable), where); }
RowSet splitRows(Connection& c, const Filter& where = {}) { return RowSet(c, table(SplitsTable), where); }
RowSet pledgeRows(Connection& c, const Filter& where = {}) { return RowSet(c, table(PledgesTable), where); }
RowSet personRows(Connection& c, const Filter& where = {}) { return RowSet(c, table(PersonTable), where); }

// "The contribution of this split exists (and passes `giftWhere`)."
Filter ofGift(const Filter& giftWhere = {})
{
    // Matches a split when a contribution with the same Con ID exists; `giftWhere` is tested on
    // that contribution, which is how splits are selected by their contribution's date or giver.
    return Filter::exists(table(GiftsTable), {ConIdField}, {}, qel::db::TextCase::Sensitive, giftWhere);
}

Filter noAmount()
{
    // Both an empty amount and a zero amount count as none; hasAmount is the exact negation.
    return Filter::where(AmountField, Op::IsEmpty) || Filter::where(AmountField, Op::Equal, 0);
}

Filter hasAmount() { return !noAmount(); }

Filter inYear(int year)
{
    // Both bounds are inclusive, so every date from 1 January through 31 December of `year`
    // matches.
    return Filter::where(ConDateField, Op::GreaterOrEqual, QDate(year, 1, 1))
        && Filter::where(ConDateField, Op::LessOrEqual, QDate(year, 12, 31));
}

Filter ofPerson(qint32 indivId) { return Filter::where(IndivIdField, Op::Equal, indivId); }

// Rows of a statement of the catalogue's tables, each value in its in-memory form.
QList<QVariantList> rowsOf(const Select& select)
{
    // Each value is converted with the result field at the same index, so the columns keep the
    // order the Select declared.
    QSqlQuery query = select.exec();
    QList<QVariantList> rows;
    const auto& fields = select.resultFields();
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < fields.size(); ++i)
            row << qel::db::FieldValue::fromDatabase(fields[i], query.value(i));
        rows << row;
    }
    return rows;
}

// Splits with their contribution and person, both maybe missing.
Select splitsWithGiftAndPerson(Connection& connection)
{
    // Left joins keep splits whose contribution or person row is missing; the joined columns then
    // come back null.
    Select select(connection, SplitsTable, QStringLiteral("s"));
    select.join(GiftsTable, QStringLiteral("r"), ConIdField, QStringLiteral("s.Con ID Num"), Select::Join::Left)
        .join(PersonTable, QStringLiteral("i"), IndivIdField, QStringLiteral("s.Indiv ID Num"), Select::Join::Left)
        .column(QStringLiteral("s.Con ID Num"))
        .column(QStringLiteral("s.Split ID Num"))
        .column(QStringLiteral("s.Indiv ID Num"))
        .column(QStringLiteral("r.Con Date"))
        .column(QStringLiteral("i.Indiv ID Num"), QStringLiteral("Person"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.Goes By"));
    return select;
}

// The columns of splitsWithGiftAndPerson(), in its order.
enum class SplitColumn { Gift, Key, Person, Date, PersonKey, PersonLast, PersonGoesBy };

// Indexes by the enum's position, so SplitColumn must list the columns in the same order as
// splitsWithGiftAndPerson adds them.
const QVariant& cell(const QVariantList& row, SplitColumn column)
{
    return row[static_cast<qsizetype>(column)];
}

// The split's own Indiv ID gives the number (null becomes nullopt); the joined person key decides
// whether the person is on file.
QString listedName(const QVariantList& row)
{
    const QVariant& person = cell(row, SplitColumn::Person);
    return ListedName(person.isNull() ? std::nullopt : std::optional(person.toInt()), cell(row, SplitColumn::PersonLast),
                      cell(row, SplitColumn::PersonGoesBy), !cell(row, SplitColumn::PersonKey).isNull());
}

void sortBy(QList<QVariantList>& rows, std::initializer_list<SplitColumn> columns)
{
    // Compares the listed columns numerically in turn, and stable_sort keeps the query order for
    // full ties. Example: with {Gift, Key}, rows (Gift 5, Key 9) and (Gift 5, Key 3) tie on Gift,
    // so Key 3 comes first. Nulls read as 0 and sort first.
    std::stable_sort(rows.begin(), rows.end(), [columns](const QVariantList& a, const QVariantList& b) {
        for (SplitColumn column : columns) {
            const qint64 x = cell(a, column).toLongLong();
            const qint64 y = cell(b, column).toLongLong();
            if (x != y)
                return x < y;
        }
        return false;
    });
}

} // namespace

// A person not on file is named by NotOnFileGiverName; otherwise the result is "Last Name, Goes
// By".
QString ListedName(const std::optional<qint32>& indivId, const QVariant& lastName, const QVariant& goesBy, bool onFile)
{
    if (!onFile)
        return NotOnFileGiverName(indivId);
    return lastName.toString() + QStringLiteral(", ") + goesBy.toString();
}

// ---- Deposit identifiers

QStringList DepositIds(Connection& connection)
{
    // Distinct non-empty deposit values, sorted by plain text in descending order: "A1", "B2" and
    // "A10" come out as "B2", "A10", "A1".
    QStringList ids;
    for (const QVariantList& row : giftRows(connection, Filter::where(DepositField, Op::IsNotEmpty)).distinct({DepositField}))
        ids << row.first().toString();
    std::sort(ids.begin(), ids.end(), std::greater<QString>());
    return ids;
}

namespace {

// The rows whose text field reads one value exactly: what a rename changes.
struct Spelling {
    RowSet rows;
    QString field;

    qint64 count() const
    {
        // Tests the update right on the field before counting, so the count fails the same way the
        // rename would.
        rows.checkUpdate({field});
        return rows.count();
    }
    // Sets the field on every matched row and returns how many rows changed.
    int rename(const QString& to) const { return rows.update({{field, to}}); }
};

Spelling deposit(Connection& connection, const QString& id)
{
    return {giftRows(connection, Filter::where(DepositField, Op::Equal, id)), DepositField};
}

Spelling account(Connection& connection, const QString& name)
{
    return {splitRows(connection, Filter::where(AccountField, Op::Equal, name)), AccountField};
}

} // namespace

qint64 DepositCount(Connection& connection, const QString& id)
{
    return deposit(connection, id).count();
}

int RenameDeposit(Connection& connection, const QString& id, const QString& newId)
{
    return deposit(connection, id).rename(newId);
}

// ---- Clearing contributions data

ClearCounts CountClear(Connection& connection, const ClearChoice& choice)
{
    ClearCounts counts;
    // Rights are checked only for the groups that are ticked, and each check comes before that
    // group's count.
    if (choice.contributions) {
        giftRows(connection).checkRemove();
        splitRows(connection).checkRemove();
        counts.gifts = giftRows(connection).count();
        counts.splits = splitRows(connection).count();
    }
    if (choice.pledges) {
        pledgeRows(connection).checkRemove();
        counts.pledges = pledgeRows(connection).count();
    }
    if (choice.envelopes) {
        personRows(connection).checkUpdate({EnvNumField, LastUpdateField});
        // Only persons with a non-empty field are counted, because Clear updates only those.
        counts.envelopes = personRows(connection, Filter::where(EnvNumField, Op::IsNotEmpty)).count();
    }
    if (choice.addressees) {
        personRows(connection).checkUpdate({AddressToField, LastUpdateField});
        counts.addressees = personRows(connection, Filter::where(AddressToField, Op::IsNotEmpty)).count();
    }
    return counts;
}

ClearCounts Clear(Connection& connection, const ClearChoice& choice)
{
    ClearCounts done;
    // Every remove and update below is committed together at the end.
    Transaction work(connection);
    if (choice.contributions) {
        done.splits = splitRows(connection).remove();
        done.gifts = giftRows(connection).remove();
    }
    if (choice.pledges)
        done.pledges = pledgeRows(connection).remove();
    // One date is stamped into Last Update for every person changed in this call.
    const QDate today = QDate::currentDate();
    if (choice.envelopes)
        done.envelopes = personRows(connection, Filter::where(EnvNumField, Op::IsNotEmpty))
                             .update({{EnvNumField, QVariant()}, {LastUpdateField, today}});
    if (choice.addressees)
        done.addressees = personRows(connection, Filter::where(AddressToField, Op::IsNotEmpty))
                              .update({{AddressToField, QVariant()}, {LastUpdateField, today}});
    work.commit();
    return done;
}

// ---- One year's contributions

QList<int> ContributionYears(Connection& connection)
{
    // The set removes duplicates and keeps the years ascending, so a year that has both
    // contributions and pledges appears once, oldest first.
    std::set<int> years;
    for (const QVariantList& row : giftRows(connection, Filter::where(ConDateField, Op::IsNotEmpty)).distinct({ConDateField}))
        years.insert(row.first().toDate().year());
    for (const QVariantList& row : pledgeRows(connection, Filter::where(PledgeYearField, Op::IsNotEmpty)).distinct({PledgeYearField}))
        years.insert(row.first().toInt());
    return QList<int>(years.begin(), years.end());
}

YearCounts CountYear(Connection& connection, int year)
{
    // All three tables are checked for removal, though this only counts, so the rights ClearYear
    // needs are tested up front.
    giftRows(connection).checkRemove();
    splitRows(connection).checkRemove();
    pledgeRows(connection).checkRemove();
    YearCounts counts;
    counts.gifts = giftRows(connection, inYear(year)).count();
    // Splits carry no date here, so they are matched through their contribution's date.
    counts.splits = splitRows(connection, ofGift(inYear(year))).count();
    counts.pledges = pledgeRows(connection, Filter::where(PledgeYearField, Op::Equal, year)).count();
    return counts;
}

YearCounts ClearYear(Connection& connection, int year)
{
    YearCounts done;
    Transaction work(connection);
    done.splits = splitRows(connection, ofGift(inYear(year))).remove(); // while their contributions still say whose
    done.gifts = giftRows(connection, inYear(year)).remove();
    done.pledges = pledgeRows(connection, Filter::where(PledgeYearField, Op::Equal, year)).remove();
    work.commit();
    return done;
}

// ---- Contributions and splits that do not belong

namespace {

Filter giftWithoutSplits()
{
    // Contributions for which no split shares their Con ID.
    return !Filter::exists(table(SplitsTable), {ConIdField});
}

} // namespace

LooseCounts CountLoose(Connection& connection)
{
    giftRows(connection).checkRemove();
    splitRows(connection).checkRemove();
    LooseCounts counts;
    counts.giftsWithoutSplits = giftRows(connection, giftWithoutSplits()).count();
    // The second and third counts do not overlap: one is splits with no contribution, the other is
    // splits with a contribution but no amount.
    counts.splitsWithoutGift = splitRows(connection, !ofGift()).count();
    counts.splitsWithoutAmount = splitRows(connection, ofGift() && noAmount()).count();
    return counts;
}

int RemoveGiftsWithoutSplits(Connection& connection, const QList<qint64>& giftIDs)
{
    QVariantList ids;
    for (const qint64 id : giftIDs)
        ids << id;
    // The no-split test is repeated, so an ID that gained a split after the count is kept. Only
    // the given IDs are candidates.
    return giftRows(connection, Filter::where(ConIdField, Op::InList, ids) && giftWithoutSplits()).remove();
}

int RemoveLooseSplits(Connection& connection)
{
    // Removes the union of splitsWithoutGift and splitsWithoutAmount from CountLoose.
    return splitRows(connection, !ofGift() || noAmount()).remove();
}

// ---- Moving one giver's data to another person

namespace {

// The splits of the person's contributions (whoever the split itself names).
// The rows of a giver's number, or of no giver at all.
Filter ofGiver(std::optional<qint32> indivId)
{
    // Nothing selects the rows whose Indiv ID is empty.
    return indivId ? ofPerson(*indivId) : Filter::where(IndivIdField, Op::IsEmpty);
}

Filter splitsOfGiver(std::optional<qint32> indivId)
{
    return ofGift(ofGiver(indivId));
}

Filter blankAccount()
{
    return Filter::where(AccountField, Op::IsEmpty);
}

} // namespace

GivingCounts CountGiving(Connection& connection, std::optional<qint32> fromIndiv)
{
    // Tests the rights for exactly the fields MoveGiving changes.
    giftRows(connection).checkUpdate({IndivIdField, FamilyIdField});
    splitRows(connection).checkUpdate({IndivIdField});
    pledgeRows(connection).checkUpdate({IndivIdField, FamilyIdField});
    GivingCounts counts;
    counts.gifts = giftRows(connection, ofGiver(fromIndiv)).count();
    counts.splits = splitRows(connection, splitsOfGiver(fromIndiv)).count();
    counts.pledges = pledgeRows(connection, ofGiver(fromIndiv)).count();
    // The same filter MoveGiving refuses on, so a nonzero count here means the move will throw.
    counts.blankAccountSplits = splitRows(connection, splitsOfGiver(fromIndiv) && blankAccount() && hasAmount()).count();
    return counts;
}

std::optional<qint32> EnvelopeNumber(Connection& connection, qint32 indivId)
{
    // Takes the Env Num of the first distinct value found for the person.
    const auto rows = personRows(connection, ofPerson(indivId)).distinct({EnvNumField});
    if (rows.isEmpty() || rows.first().first().isNull())
        return std::nullopt;
    const qint32 number = rows.first().first().toInt();
    if (number <= 0) // -1 and 0 stand for "no envelope" in older data
        return std::nullopt;
    return number;
}

std::optional<QString> PersonName(Connection& connection, qint32 indivId)
{
    const auto rows = personRows(connection, ofPerson(indivId)).distinct({GoesByField, LastNameField});
    if (rows.isEmpty())
        return std::nullopt;
    // The fields come back in the order passed to distinct: Goes By first, then Last Name.
    return rows.first()[0].toString() + QLatin1Char(' ') + rows.first()[1].toString();
}

void MoveGiving(Connection& connection, std::optional<qint32> fromIndiv, qint32 toIndiv, qint32 toFamily,
                EnvelopeMove envelope)
{
    Transaction work(connection);
    // The check runs inside the transaction, before any update, so a refusal leaves every row as
    // it was.
    if (splitRows(connection, splitsOfGiver(fromIndiv) && blankAccount() && hasAmount()).count() > 0)
        throw qel::db::ValidationError(BlankAccountMessage);
    // The splits first: they are found through their contributions' person, who changes next.
    splitRows(connection, splitsOfGiver(fromIndiv)).update({{IndivIdField, toIndiv}});
    giftRows(connection, ofGiver(fromIndiv)).update({{FamilyIdField, toFamily}, {IndivIdField, toIndiv}});
    pledgeRows(connection, ofGiver(fromIndiv)).update({{FamilyIdField, toFamily}, {IndivIdField, toIndiv}});
    // The envelope moves only when the old giver is a real person with a positive number; the new
    // person's own number is then overwritten. The old number is cleared before the new person
    // receives it.
    if (envelope == EnvelopeMove::Move && fromIndiv) {
        if (const auto number = EnvelopeNumber(connection, *fromIndiv)) {
            const QDate today = QDate::currentDate();
            personRows(connection, ofPerson(*fromIndiv)).update({{EnvNumField, QVariant()}, {LastUpdateField, today}});
            personRows(connection, ofPerson(toIndiv)).update({{EnvNumField, *number}, {LastUpdateField, today}});
        }
    }
    work.commit();
}

// ---- Accounts of splits

namespace {

Filter emptySplit()
{
    // A split with neither an account nor an amount.
    return blankAccount() && noAmount();
}

} // namespace

qint64 CountEmptySplits(Connection& connection)
{
    const RowSet rows = splitRows(connection, emptySplit());
    // Tests the remove right before counting, as RemoveEmptySplits will need it.
    rows.checkRemove();
    return rows.count();
}

int RemoveEmptySplits(Connection& connection)
{
    return splitRows(connection, emptySplit()).remove();
}

QStringList BlankAccountLines(Connection& connection)
{
    Select select = splitsWithGiftAndPerson(connection);
    // Blank account with an amount, written against the "s" alias because this filter goes to a
    // joined Select rather than a RowSet.
    select.where(Filter::where(QStringLiteral("s.Account"), Op::IsEmpty)
                 && !(Filter::where(QStringLiteral("s.Amount"), Op::IsEmpty)
                      || Filter::where(QStringLiteral("s.Amount"), Op::Equal, 0)));
    QList<QVariantList> rows = rowsOf(select);
    // Gift, then split key: contribution order, with each contribution's splits in key order.
    sortBy(rows, {SplitColumn::Gift, SplitColumn::Key});
    QStringList lines;
    for (const QVariantList& row : rows)
        lines << listedName(row) + QStringLiteral("  ") + qel::text::shortDateText(cell(row, SplitColumn::Date).toDate());
    return lines;
}

QStringList AccountsUsed(Connection& connection)
{
    QStringList accounts;
    for (const QVariantList& row : splitRows(connection).distinct({AccountField}))
        accounts << row.first().toString();
    accounts.removeDuplicates(); // an empty account and none read alike
    // Sorts by case-insensitive order and breaks ties case-sensitively, so "abc" and "ABC" always
    // come out in the same order ("ABC" first).
    std::sort(accounts.begin(), accounts.end(), [](const QString& a, const QString& b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return accounts;
}

qint64 AccountCount(Connection& connection, const QString& name)
{
    return account(connection, name).count();
}

int RenameAccount(Connection& connection, const QString& name, const QString& newName)
{
    return account(connection, name).rename(newName);
}

QStringList AccountGiverLines(Connection& connection, const QString& account, const QDate& from, const QDate& to)
{
    Select select = splitsWithGiftAndPerson(connection);
    // The contribution's date must fall between `from` and `to`, both inclusive.
    select.where(Filter::where(QStringLiteral("s.Account"), Op::Equal, account)
                 && Filter::where(QStringLiteral("r.Con Date"), Op::GreaterOrEqual, from)
                 && Filter::where(QStringLiteral("r.Con Date"), Op::LessOrEqual, to));
    QList<QVariantList> rows = rowsOf(select);
    // Sorted by split key alone, not by date.
    sortBy(rows, {SplitColumn::Key});
    QStringList lines;
    for (const QVariantList& row : rows)
        lines << qel::text::shortDateText(cell(row, SplitColumn::Date).toDate()) + QStringLiteral("    ") + listedName(row);
    return lines;
}

} // namespace contribrepairs

} // namespace qel::contributions
