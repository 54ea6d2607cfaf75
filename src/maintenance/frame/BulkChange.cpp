#include "maintenance/frame/BulkChange.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ErrorBox.h"

#include <QDate>

namespace qel::maintenance {

using qel::db::Filter;
using qel::db::Op;

namespace {

const QString PersonTable = QStringLiteral("Individuals");
const QString LastUpdateField = QStringLiteral("Last Update");

// What the person rule stamps on every person posted.
qel::db::Assignments stamped(const QString& table, qel::db::Assignments assignments)
{
    if (table.compare(PersonTable, Qt::CaseInsensitive) == 0)
        assignments.append({LastUpdateField, QDate::currentDate()});
    return assignments;
}

} // namespace

BulkChange::BulkChange(db::Connection& connection)
    : connection_(connection)
{
}

db::RowSet BulkChange::rowsOf(const QString& table, const Filter& where) const
{
    const db::TableDef* def = qel::core::schema::findTable(table);
    if (!def)
        throw db::UsageError(QStringLiteral("There is no table %1.").arg(table));
    return db::RowSet(connection_, *def, where);
}

void BulkChange::update(const QString& table, const Filter& where, const db::Assignments& assignments)
{
    Filter differs;
    for (const auto& [field, value] : assignments) {
        const Filter one = Filter::where(field, Op::NotEqual, value);
        differs = differs.isEmpty() ? one : (differs || one);
    }
    steps_.push_back({Step::Kind::Update, rowsOf(table, where).where(differs), stamped(table, assignments), {}, {}, {}, {}});
}

void BulkChange::remove(const QString& table, const Filter& where)
{
    steps_.push_back({Step::Kind::Remove, rowsOf(table, where), {}, {}, {}, {}, {}});
}

void BulkChange::rewrite(const QString& table, const Filter& where, const QString& field, db::RowSet::ValueChange change)
{
    steps_.push_back({Step::Kind::Rewrite, rowsOf(table, where), stamped(table, {}), field, std::move(change), {}, {}});
}

void BulkChange::rewrite(const QString& table, const Filter& where, const QStringList& fields, db::RowSet::RowChange change)
{
    steps_.push_back({Step::Kind::RewriteRows, rowsOf(table, where), stamped(table, {}), {}, {}, fields, std::move(change)});
}

void BulkChange::checkRights(const Step& step)
{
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

qint64 BulkChange::countOfStep(const Step& step)
{
    return step.kind == Step::Kind::RewriteRows ? step.rows.countChanging(step.fields, step.rowChange) : step.rows.count();
}

qint64 BulkChange::count() const
{
    qint64 total = 0;
    for (const Step& step : steps_)
        total += countOfStep(step);
    return total;
}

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
    changed_ = 0;
    qint64 rows = 0;
    counts_.clear();
    if (!qel::ui::runShowingErrors(caption, [&] {
            // A group that may not make the change is told so before the question.
            for (const Step& step : steps_)
                checkRights(step);
            for (const Step& step : steps_) {
                counts_.push_back(countOfStep(step));
                rows += counts_.back();
            }
        }))
        return Outcome::Failed;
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
