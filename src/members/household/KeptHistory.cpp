/*
 * Counts what a deleted person leaves on file and adds it to the delete question. WithKeptHistory
 * runs KeptHistoryOf for each person ticked for deletion and turns each person with history into
 * one line, by Goes By. KeptHistoryOf always counts attendance, but counts pledges and gifts only
 * when the user's group may open all three contribution tables.
 */
#include "members/household/KeptHistory.h"

#include "core/rules/GiftLines.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Permissions.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/ui/CountedChange.h"

namespace qel::members {

using namespace qel::core;
using qel::db::Filter;
using qel::db::Op;
using qel::ui::countOf;

namespace {

const QString PledgesTable = QStringLiteral("ContribPledges");
const QString AttendanceTable = QStringLiteral("Attendance");

bool contributionsOpen(const qel::db::Connection& connection)
{
    // All three tables must be open to the group; one closed table hides the pledges, the gifts
    // and the amount given.
    for (const QString& table : {schema::GiftsTable, schema::SplitsTable, PledgesTable})
        if (!qel::db::MayOpen(connection, table))
            return false;
    return true;
}

qint64 rowsOfPerson(qel::db::Connection& connection, const QString& table, qint32 indivId)
{
    return qel::db::RowSet(connection, *schema::findTable(table), Filter::where(schema::IndivIdField, Op::Equal, indivId))
        .count();
}

QString historyLine(const QString& name, const KeptHistory& kept)
{
    // Only kinds with a nonzero count get a part, and the amount given rides with the gift count;
    // a person with gifts and attendance but no pledges gets two parts.
    QStringList parts;
    if (kept.gifts > 0)
        parts << QStringLiteral("%1 (%2)").arg(countOf(kept.gifts, QStringLiteral("gift"), QStringLiteral("gifts")),
                                               kept.given.toCurrencyText());
    if (kept.pledges > 0)
        parts << countOf(kept.pledges, QStringLiteral("pledge"), QStringLiteral("pledges"));
    if (kept.attendance > 0)
        parts << countOf(kept.attendance, QStringLiteral("attendance record"), QStringLiteral("attendance records"));
    return name + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

} // namespace

KeptHistory KeptHistoryOf(qel::db::Connection& connection, qint32 indivId)
{
    KeptHistory kept;
    kept.attendance = rowsOfPerson(connection, AttendanceTable, indivId);
    kept.contributionsShown = contributionsOpen(connection);
    // Without those rights the gift and pledge counts stay 0, so only attendance can make the
    // history non-empty.
    if (!kept.contributionsShown)
        return kept;
    kept.pledges = rowsOfPerson(connection, PledgesTable, indivId);
    qel::db::Select s(connection, schema::GiftsTable, QStringLiteral("g"));
    JoinGiftLines(s, QStringLiteral("g"));
    const GiftLines lines(s, QStringLiteral("g"));
    // The join gives one row per gift line, so a gift split over two lines appears twice; COUNT
    // DISTINCT of the gift key counts it once, while SUM adds the amount of every line.
    s.expression(QStringLiteral("COUNT(DISTINCT %1)").arg(s.sql(QStringLiteral("g.Con ID Num"))), QStringLiteral("Gifts"),
                 qel::db::FieldType::Int32)
        .expression(QStringLiteral("SUM(%1)").arg(lines.amount()), QStringLiteral("Given"), qel::db::FieldType::Money)
        .where(Filter::where(QStringLiteral("g.Indiv ID Num"), Op::Equal, indivId));
    qel::db::Query sums(connection);
    sums.setSelect(s);
    sums.open();
    sums.first();
    kept.gifts = sums.fieldByName(QStringLiteral("Gifts")).asInteger();
    kept.given = sums.fieldByName(QStringLiteral("Given")).asCurrency();
    return kept;
}

QString WithKeptHistory(qel::db::Connection& connection, const QString& question, const QList<DeleteLine>& lines)
{
    QStringList kept;
    for (const DeleteLine& line : lines)
        if (const KeptHistory history = KeptHistoryOf(connection, line.indivId); history.any())
            kept << historyLine(line.goesBy, history);
    // When no ticked person leaves history, the question comes back unchanged, with no added
    // paragraph.
    if (kept.isEmpty())
        return question;
    // Carriage returns separate the paragraphs and put each name with history on its own line.
    return question + QStringLiteral("\r\rThese names leave their history on file under their former numbers:\r") + kept.join(QStringLiteral("\r"))
         + QStringLiteral("\r\rIt stays on file, but their gifts and pledges will be on no statement until they are "
                          "reassigned. To move them to another person first, answer No and use Reassign "
                          "contributions on the Contributions Utility menu.");
}

} // namespace qel::members
