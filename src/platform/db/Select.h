#pragma once

// A small builder of the SELECT statements that queries run over the catalogue's tables. Columns
// are named "Field" (found in exactly one of the tables) or qualified "alias.Field" /
// "Table.Field", so a filter on "Family ID Num" of a join is never ambiguous. Every stored column
// keeps its catalogue type; an expression states its type. Values are always bound.
//
//     Select s(connection, "ConSplits", "s");
//     s.join("ConRecs", "r", "Con ID Num", "s.Con ID Num")
//      .column("r.Env Num")
//      .expression(QStringLiteral("SUM(%1)").arg(s.sql("s.Amount")), "Total", FieldType::Money)
//      .where(Filter::where("r.Con Date", Op::GreaterOrEqual, from))
//      .groupBy("r.Env Num");
//     QSqlQuery rows = s.exec();

#include "platform/db/Filter.h"
#include "platform/db/Schema.h"
#include "platform/db/StatementCache.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace qel::db {

class Connection;

class Select {
public:
    // InnerInOrder: an inner join that reads the tables before it first (Dialect::orderedJoin).
    enum class Join { Inner, Left, InnerInOrder };

    // FROM `table` of the connection's catalogue, under `alias` (empty: the table's own name).
    Select(const Connection& connection, const QString& table, const QString& alias = {});

    // JOIN `table` AS `alias` ON alias."field" = `on`, a column of the tables joined before it.
    Select& join(const QString& table, const QString& alias, const QString& field, const QString& on, Join kind = Join::Inner);
    // A stored column; `as` names it in the result (default: the field's name).
    Select& column(const QString& name, const QString& as = {});
    // Every field of one table (by alias), each under its own name.
    Select& allColumns(const QString& alias);
    // An expression written by the program (never text a user typed), with the type of its result
    // and the values bound to its ? marks.
    Select& expression(const QString& sql, const QString& as, FieldType type, const QVariantList& values = {});
    Select& where(const Filter& filter);
    // A condition written by the program (never text a user typed), with the values bound to its
    // ? marks, joined to the filter with AND: for the forms a filter does not build, such as an
    // EXISTS that probes another table's index once a row.
    Select& whereSql(const QString& sql, const QVariantList& values = {});
    Select& groupBy(const QString& name);
    // Sorts the result by a column of the joined tables, as the engine orders its stored values
    // (a Query's sort order folds case instead).
    Select& orderBy(const QString& name, bool descending = false);
    Select& distinct(bool on = true);
    // Reads the FROM table in its stored order (Dialect::wholeTableScan), for a statement that
    // reads most of it.
    Select& scanWholeTable(bool on = true);

    // The quoted, qualified SQL of a column name (for expressions); throws UsageError when unknown.
    QString sql(const QString& name) const;
    // A column of the joined tables by name, plain or qualified.
    std::optional<ColumnRef> source(const QString& name) const;
    // The result's columns in order, with their types, and where each one comes from (empty for
    // an expression).
    const QList<FieldDef>& resultFields() const { return resultFields_; }
    std::optional<ColumnRef> resultSource(int column) const;
    // The catalogue name of every table of the statement, the FROM table first.
    QStringList tables() const;
    const TableDef& fromTable() const { return sources_.front().table; }
    QString fromAlias() const { return sources_.front().alias; }

    const Connection& connection() const { return *connection_; }
    QString statement(const Dialect& dialect, QVariantList& values) const;
    // Runs the statement on its connection, its rows read by column name: once (Connection::exec),
    // or kept prepared for a statement that runs again (Connection::run).
    QSqlQuery exec() const;
    CachedQuery run() const;

private:
    struct Source {
        TableDef table;
        QString alias;
        Join kind = Join::Inner;
        QString condition; // of the join; empty for the FROM table
    };
    struct Output {
        QString sql;
        std::optional<ColumnRef> source;
        QVariantList values;
    };
    const Source& sourceOf(const QString& alias) const;

    const Connection* connection_;
    QList<Source> sources_;
    QList<Output> outputs_;
    QList<FieldDef> resultFields_;
    Filter where_;
    QStringList conditions_;
    QVariantList conditionValues_;
    QStringList groupBy_;
    QStringList orderBy_;
    bool distinct_ = false;
    bool wholeTableScan_ = false;
};

} // namespace qel::db
