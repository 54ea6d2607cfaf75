#pragma once

// One change of a Utilities window to many rows, made of set-based steps on the connection and run
// as one unit: the rows it will change are counted first, the user answers a question that shows
// that count, and every step goes in one transaction. A group that may not make a step's change is
// refused before the question. A failure rolls back and is shown: then
// nothing has changed. Only rows whose value changes are written, and each person written gets
// today's "Last Update" (the per-row rules of the data module do not run for set-based work).
//
//     BulkChange change(db);
//     change.update(QStringLiteral("Individuals"), Filter::where("Get Newsletter", Op::Equal, true),
//                   {{QStringLiteral("Get Newsletter"), false}});
//     change.run(caption, [](qint64 n) { return "Uncheck \"Get Newsletter\" for " + countOf(n, "person", "people") + "?"; });

#include "platform/db/Filter.h"
#include "platform/db/RowSet.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/Prompts.h"

#include <QString>

#include <functional>
#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

// The count with its noun, as every counted question words it: "1 person", "1,234 people".
using qel::ui::countOf;

class BulkChange {
public:
    enum class Outcome {
        NothingToDo, // no row needs the change: nothing was asked or written
        Declined,    // the user answered No
        Done,
        Failed,      // shown to the user; nothing changed
    };

    explicit BulkChange(db::Connection& connection);

    // Sets `assignments` on the rows of `table` that pass `where` and hold another value in one
    // of the assigned fields.
    void update(const QString& table, const db::Filter& where, const db::Assignments& assignments);
    // Deletes the rows of `table` that pass `where`.
    void remove(const QString& table, const db::Filter& where);
    // Gives `field` of each row that passes `where` the value `change` computes from it; the rows
    // are read once and written back by key. `where` selects the rows that `change` alters, so
    // that the count is theirs.
    void rewrite(const QString& table, const db::Filter& where, const QString& field, db::RowSet::ValueChange change);
    // Gives several fields of each row that passes `where` the values `change` computes from them;
    // only the rows it alters are counted and written.
    void rewrite(const QString& table, const db::Filter& where, const QStringList& fields, db::RowSet::RowChange change);

    // The rows the steps will change, counted before any of them runs. Throws on a failed count.
    qint64 count() const;
    // The rows of each step (in the order they were added) as run() last counted them, so that
    // its question can name households and people apart.
    qint64 counted(size_t step) const { return step < counts_.size() ? counts_[step] : 0; }
    // Counts, asks `question` (given the count) under `caption`, and makes the change. The
    // change cannot be undone: Enter answers the question No.
    Outcome run(const QString& caption, const std::function<QString(qint64 count)>& question);
    // Rows changed by the last run.
    int changed() const { return changed_; }
    // Called before each step runs, with the step and the rows of the steps before it, so that a
    // window can say which part of the change is under way.
    void setStepStarting(std::function<void(size_t step, qint64 rowsBefore)> starting) { starting_ = std::move(starting); }

private:
    struct Step {
        enum class Kind { Update, Remove, Rewrite, RewriteRows } kind;
        QString table;
        db::RowSet rows;
        db::Filter where; // the rows' condition, for a count beside other steps
        db::Assignments assignments;
        QString field;
        db::RowSet::ValueChange change;
        QStringList fields;
        db::RowSet::RowChange rowChange;
    };
    const db::TableDef& tableOf(const QString& table) const;
    db::RowSet rowsOf(const QString& table, const db::Filter& where) const;
    int apply(const Step& step) const;
    // The rows of each step; steps that update or delete rows of one table, one after another,
    // are counted in one reading of it.
    std::vector<qint64> countSteps() const;
    // The counts of the steps from `first` to before `end`, all on one table, by one statement.
    void countTogether(size_t first, size_t end, std::vector<qint64>& counts) const;
    // Throws the RightsError the step's change would meet.
    static void checkRights(const Step& step);

    db::Connection& connection_;
    std::vector<Step> steps_;
    std::vector<qint64> counts_;
    std::function<void(size_t, qint64)> starting_;
    int changed_ = 0;
};

} // namespace qel::maintenance
