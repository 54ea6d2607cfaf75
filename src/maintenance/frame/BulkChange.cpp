/*
 * Gathers a list of changes, each a step on one table with a filter: a set update, a delete, a
 * rewrite of one field's values, or a rewrite of whole rows through a RowSet. run first checks
 * that the group may write every field each step touches, then counts the rows each step will
 * change. If there are rows, it asks the caller's question with the total and applies all steps in
 * one transaction, in the order they were added. Before each step it calls starting_, when set,
 * with the step index and the counted rows of the earlier steps. counts_ and changed_ hold the
 * last run's per-step counts and the number of rows written.
 */
#include "maintenance/frame/BulkChange.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Permissions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ErrorBox.h"

#include <QDate>

namespace qel::maintenance {

using qel::core::schema::LastUpdateField;
using qel::core::schema::PersonTable;
using qel::db::Filter;
using qel::db::Op;

namespace {

// What the person rule stamps on every person posted.
qel::db::Assignments stamped(const QString& table, qel::db::Assignments assignments)
{
    // The table name is compared without case, and only the person table gets LastUpdateField set
    // to today's date, appended after the caller's assignments.
    if (table.compare(PersonTable, Qt::CaseInsensitive) == 0)
        assignments.append({LastUpdateField, QDate::currentDate()});
    return assignments;
}

} // namespace

BulkChange::BulkChange(db::Connection& connection)
    : connection_(connection)
{
}

const db::TableDef& BulkChange::tableOf(const QString& table) const
{
    // An unknown name throws UsageError, so adding a step for it fails when the step is added.
    const db::TableDef* def = qel::core::schema::findTable(table);
    if (!def)
        throw db::UsageError(QStringLiteral("There is no table %1.").arg(table));
    return *def;
}

db::RowSet BulkChange::rowsOf(const QString& table, const Filter& where) const
{
    return db::RowSet(connection_, tableOf(table), where);
}

void BulkChange::update(const QString& table, const Filter& where, const db::Assignments& assignments)
{
    // The filter is narrowed to rows where at least one assigned field differs, so the count
    // covers only rows that really change. For example, A=1 and B=2 give where AND (A <> 1 OR B <>
    // 2).
    Filter differs;
    for (const auto& [field, value] : assignments) {
        const Filter one = Filter::where(field, Op::NotEqual, value);
        differs = differs.isEmpty() ? one : (differs || one);
    }
    const Filter changing = where && differs;
    // The stamp is added after the narrowing filter is built, so today's date never makes an
    // unchanged person count as changing.
    steps_.push_back({Step::Kind::Update, table, rowsOf(table, changing), changing, stamped(table, assignments), {}, {}, {}, {}});
}

void BulkChange::remove(const QString& table, const Filter& where)
{
    steps_.push_back({Step::Kind::Remove, table, rowsOf(table, where), where, {}, {}, {}, {}, {}});
}

void BulkChange::rewrite(const QString& table, const Filter& where, const QString& field, db::RowSet::ValueChange change)
{
    // For a rewrite, the assignments hold only the stamp, which is empty for tables other than the
    // person table.
    steps_.push_back({Step::Kind::Rewrite, table, rowsOf(table, where), where, stamped(table, {}), field, std::move(change), {}, {}});
}

void BulkChange::rewrite(const QString& table, const Filter& where, const QStringList& fields, db::RowSet::RowChange change)
{
    steps_.push_back({Step::Kind::RewriteRows, table, rowsOf(table, where), where, stamped(table, {}), {}, {}, fields, std::move(change)});
}

void BulkChange::checkRights(const Step& step)
{
    // The rights check covers every field the step writes: the single field when one is set, the
    // row-rewrite fields, and each assigned field including the stamp.
    QStringList written{step.field};
    written.removeAll(QString());
    written << step.fields;
    for (const auto& assignment : step.assignments)
        written << assignment.first;
    if (step.kind == Step::Kind::Remove)
        step.rows.checkRemove();
    else
        step.rows.checkUpdate(written);
}

std::vector<qint64> BulkChange::countSteps() const
{
    // Consecutive Update and Remove steps on the same table are counted in one query; every other
    // step is counted alone. RewriteRows uses countChanging because its change decides which rows
    // differ.
    const auto setBased = [](const Step& step) { return step.kind == Step::Kind::Update || step.kind == Step::Kind::Remove; };
    std::vector<qint64> counts;
    for (size_t first = 0; first < steps_.size();) {
        const Step& step = steps_[first];
        size_t end = first + 1;
        // For example, the steps [Update Family, Remove Family, Rewrite Individual] give one query
        // for the first two, then a count of its own for the third.
        while (setBased(step) && end < steps_.size() && setBased(steps_[end]) && steps_[end].table == step.table)
            ++end;
        if (end - first > 1) {
            countTogether(first, end, counts);
        } else {
            counts.push_back(step.kind == Step::Kind::RewriteRows ? step.rows.countChanging(step.fields, step.rowChange)
                                                                   : step.rows.count());
        }
        first = end;
    }
    return counts;
}

void BulkChange::countTogether(size_t first, size_t end, std::vector<qint64>& counts) const
{
    const db::TableDef& def = tableOf(steps_[first].table);
    // Refused as each step's own count would be.
    if (const auto refusal = db::RefusalToOpen(connection_, def.name))
        throw db::RightsError(*refusal);
    const db::Dialect& dialect = connection_.dialect();
    QStringList each;
    QStringList any;
    QVariantList values;
    QVariantList anyValues;
    for (size_t step = first; step < end; ++step) {
        const Filter& where = steps_[step].where;
        // Each step gets its own COUNT over the shared scan, and an empty filter counts every row
        // as 1 = 1. The select list's parameters go in values and the WHERE clause's in anyValues,
        // so that values + anyValues follows the order of placeholders in the SQL text.
        each << QStringLiteral("COUNT(CASE WHEN %1 THEN 1 END)")
                    .arg(where.isEmpty() ? QStringLiteral("1 = 1") : where.toSql(def, dialect, values));
        // The OR of all the filters limits the scan to rows that match at least one step. A row
        // matched by two steps counts once in each.
        any << QLatin1Char('(') + (where.isEmpty() ? QStringLiteral("1 = 1") : where.toSql(def, dialect, anyValues))
                   + QLatin1Char(')');
    }
    const db::CachedQuery query = connection_.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                                      .arg(each.join(QStringLiteral(", ")), db::Dialect::quote(def.name),
                                                           any.join(QStringLiteral(" OR "))),
                                                  values + anyValues);
    // An aggregate query with no GROUP BY returns exactly one row.
    query->next();
    for (size_t step = first; step < end; ++step)
        counts.push_back(query->value(int(step - first)).toLongLong());
}

qint64 BulkChange::count() const
{
    qint64 total = 0;
    for (const qint64 rows : countSteps())
        total += rows;
    return total;
}

// Returns the number of rows the step wrote; the final return is reached only for a kind not
// listed in the switch.
int BulkChange::apply(const Step& step) const
{
    switch (step.kind) {
    case Step::Kind::Update:
        return step.rows.update(step.assignments);
    case Step::Kind::Remove:
        return step.rows.remove();
    case Step::Kind::Rewrite:
        return step.rows.rewrite(step.field, step.change, step.assignments);
    case Step::Kind::RewriteRows:
        return step.rows.rewrite(step.fields, step.rowChange, step.assignments);
    }
    return 0;
}

BulkChange::Outcome BulkChange::run(const QString& caption, const std::function<QString(qint64)>& question)
{
    // Resets the results of an earlier run; changed_ is set again only when the transaction
    // commits.
    changed_ = 0;
    qint64 rows = 0;
    counts_.clear();
    if (!qel::ui::runShowingErrors(caption, [&] {
            // A group that may not make the change is told so before the question.
            for (const Step& step : steps_)
                checkRights(step);
            counts_ = countSteps();
            for (const qint64 stepRows : counts_)
                rows += stepRows;
        }))
        return Outcome::Failed;
    // With nothing to change, no question is asked and no transaction is started.
    if (rows == 0)
        return Outcome::NothingToDo;
    if (!qel::ui::prompts().askIrreversible(caption, question(rows)))
        return Outcome::Declined;
    int written = 0;
    const bool done = qel::ui::runShowingErrors(caption, [&] {
        db::Transaction work(connection_);
        qint64 before = 0;
        for (size_t step = 0; step < steps_.size(); ++step) {
            if (starting_)
                starting_(step, before);
            written += apply(steps_[step]);
            // The progress offset is built from the counted rows, not from the rows written, so it
            // follows the total given in the question.
            before += counts_[step];
        }
        work.commit();
    });
    if (!done)
        return Outcome::Failed;
    changed_ = written;
    return Outcome::Done;
}

} // namespace qel::maintenance
