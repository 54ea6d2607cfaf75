/*
 * Runs set-based statements on the rows of one table that match a condition, and appends rows in
 * bulk. Each RowSet method resolves field names through the TableDef and asks the connection's
 * access policy, where there is one, for a refusal. It builds its WHERE clause with condition()
 * and then runs one statement, or a Transaction for rewrite and copyTo. After writing, a method
 * calls storedRowsChanged for the table it wrote, so open cursors come back in step. BulkAppend
 * prepares one INSERT in its constructor and runs it once per append(). finish() ends the work.
 */
#include "platform/db/RowSet.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Transaction.h"

#include <QSqlError>

namespace qel::db {

namespace {

// A policy answers with a message when it refuses and with nothing when it allows; the message
// becomes a RightsError.
void refuseIf(const std::optional<QString>& refusal)
{
    if (refusal)
        throw RightsError(*refusal);
}

// Statements quote the returned definition's name, not the name the caller passed.
const FieldDef& fieldOf(const TableDef& table, const QString& name)
{
    const FieldDef* field = table.field(name);
    if (!field)
        throw UsageError(QStringLiteral("%1 has no field \"%2\".").arg(table.name, name));
    return *field;
}

// A value as a post stores it: converted, cut to width, required fields filled.
QVariant storedValue(const FieldDef& field, const QVariant& value)
{
    // Conversion comes before the required check, so input that converts to null counts as
    // missing. An AutoInc field is exempt even when it is required.
    const QVariant converted = FieldValue::fromInput(field, value);
    if (field.required && field.type != FieldType::AutoInc && converted.isNull())
        throw ValidationError(QStringLiteral("The field \"%1\" must have a value.").arg(field.name));
    return FieldValue::toDatabase(field, converted);
}

// Moves the key counter of each AutoInc field by the dialect's statement, after rows were written
// with their own keys. A dialect without keySequenceRaise does nothing here.
void raiseKeys(Connection& connection, const TableDef& table)
{
    const Dialect& dialect = connection.dialect();
    if (!dialect.keySequenceRaise)
        return;
    for (const FieldDef& field : table.fields)
        if (field.type == FieldType::AutoInc) {
            const Statement raise = dialect.keySequenceRaise(table.name, field.name);
            connection.moveKeyCounter(raise.sql, raise.values);
        }
}

} // namespace

RowSet::RowSet(Connection& connection, const TableDef& table, const Filter& where)
    : connection_(&connection), table_(table), where_(where)
{
}

// Table uses this through friendship: the condition is a ready SQL fragment with its values, and
// where_ stays empty.
RowSet::RowSet(Connection& connection, const TableDef& table, Statement condition)
    : connection_(&connection), table_(table), extra_(std::move(condition))
{
}

// Works on a copy, so this set keeps its condition. The Table-made condition and the order carry
// over to the copy.
RowSet RowSet::where(const Filter& filter) const
{
    RowSet narrowed = *this;
    narrowed.where_ = where_ && filter;
    return narrowed;
}

// Replaces any earlier order rather than extending it. Each name is resolved, so an unknown field
// throws UsageError here. In this file, only copyTo reads order_.
RowSet RowSet::orderedBy(const QStringList& fields) const
{
    RowSet ordered = *this;
    ordered.order_.clear();
    for (const QString& name : fields)
        ordered.order_ << Dialect::quote(field(name).name);
    return ordered;
}

const FieldDef& RowSet::field(const QString& name) const
{
    return fieldOf(table_, name);
}

void RowSet::checkOpen() const
{
    if (const AccessPolicy* policy = connection_->accessPolicy())
        refuseIf(policy->refuseOpen(table_.name));
}

// Appends values in the order the fragments appear: the Table-made condition's values first, then
// the filter's. A caller with ? marks earlier in its statement must put their values in `values`
// before calling. Example: extra "a = ?" with [5] plus a filter gives "(a = ?) AND (...)" with
// values [5, then the filter's]. With neither part, "1 = 1" keeps the WHERE clause valid.
QString RowSet::condition(QVariantList& values) const
{
    QStringList parts;
    if (!extra_.sql.isEmpty()) {
        parts << QLatin1Char('(') + extra_.sql + QLatin1Char(')');
        values << extra_.values;
    }
    if (!where_.isEmpty())
        parts << QLatin1Char('(') + where_.toSql(table_, connection_->dialect(), values, connection_->accessPolicy()) + QLatin1Char(')');
    return parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
}

void RowSet::changed(const QString& table) const
{
    connection_->storedRowsChanged(table);
}

// Asks in this order: opening the table, resolving the names (an unknown name throws UsageError),
// then refusePost with the definitions' names.
void RowSet::checkUpdate(const QStringList& fields) const
{
    checkOpen();
    QStringList names;
    for (const QString& name : fields)
        names << field(name).name;
    if (const AccessPolicy* policy = connection_->accessPolicy())
        refuseIf(policy->refusePost(table_.name, names));
}

void RowSet::checkRemove() const
{
    checkOpen();
    if (const AccessPolicy* policy = connection_->accessPolicy())
        refuseIf(policy->refuseDelete(table_.name));
}

qint64 RowSet::count() const
{
    checkOpen();
    QVariantList values;
    const QString where = condition(values);
    return connection_->scalar(Dialect::countStatement(table_.name, where), values).toLongLong();
}

// The field is resolved before any rights question. Over no rows SUM gives null, which
// fromDatabase receives as it is.
QVariant RowSet::sum(const QString& fieldName) const
{
    const FieldDef& summed = field(fieldName);
    checkOpen();
    if (const AccessPolicy* policy = connection_->accessPolicy())
        refuseIf(policy->refuseRead(table_.name, summed.name));
    QVariantList values;
    const QString where = condition(values);
    const QVariant total = connection_->scalar(
        QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3").arg(Dialect::quote(summed.name), Dialect::quote(table_.name), where),
        values);
    return FieldValue::fromDatabase(summed, total);
}

// The total's integer value is taken as the raw Currency value. A null total, which comes from no
// rows, becomes zero.
Currency RowSet::sumAmount(const QString& fieldName) const
{
    if (field(fieldName).type != FieldType::Money)
        throw UsageError(QStringLiteral("\"%1\" of %2 is not an amount.").arg(fieldName, table_.name));
    const QVariant total = sum(fieldName);
    return Currency::fromRaw(total.isNull() ? 0 : total.toLongLong());
}

// Each field is checked for read rights as it is resolved. The result is read by position: column
// i belongs to the i-th field and is converted by that field's definition.
QList<QVariantList> RowSet::distinct(const QStringList& fields) const
{
    checkOpen();
    QList<FieldDef> read;
    QStringList columns;
    for (const QString& name : fields) {
        read << field(name);
        columns << Dialect::quote(read.last().name);
        if (const AccessPolicy* policy = connection_->accessPolicy())
            refuseIf(policy->refuseRead(table_.name, read.last().name));
    }
    QVariantList values;
    const QString where = condition(values);
    QSqlQuery query = connection_->exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3")
                                            .arg(columns.join(QStringLiteral(", ")), Dialect::quote(table_.name), where),
                                        values);
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < read.size(); ++i)
            row << FieldValue::fromDatabase(read[i], query.value(i));
        rows << row;
    }
    return rows;
}

// An empty list returns 0 with no statement and no rights question. The SET values are bound
// before condition() appends the WHERE values, matching the order of the ? marks. Each value
// passes storedValue, so a required field given null throws ValidationError before anything runs.
// The count is the driver's numRowsAffected.
int RowSet::update(const Assignments& assignments) const
{
    if (assignments.isEmpty())
        return 0;
    QStringList names;
    QStringList sets;
    QVariantList values;
    for (const auto& [name, value] : assignments) {
        const FieldDef& target = field(name);
        names << target.name;
        sets << Dialect::quote(target.name) + QStringLiteral(" = ?");
        values << storedValue(target, value);
    }
    if (const AccessPolicy* policy = connection_->accessPolicy())
        refuseIf(policy->refusePost(table_.name, names));
    const QString where = condition(values);
    const int rows =
        connection_
            ->run(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(Dialect::quote(table_.name), sets.join(QStringLiteral(", ")), where),
                  values)
            ->numRowsAffected();
    changed(table_.name);
    return rows;
}

int RowSet::remove() const
{
    if (const AccessPolicy* policy = connection_->accessPolicy())
        refuseIf(policy->refuseDelete(table_.name));
    QVariantList values;
    QString sql = QStringLiteral("DELETE FROM ") + Dialect::quote(table_.name);
    // Without a condition the engine empties the table at once; with one, even "1 = 1", it
    // deletes row by row and takes each row out of every index.
    if (!extra_.sql.isEmpty() || !where_.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition(values);
    // The count is the driver's numRowsAffected; the connection is then told the table changed.
    const int rows = connection_->run(sql, values)->numRowsAffected();
    changed(table_.name);
    return rows;
}

// Selects a constant for each matching row with the dialect's rowLockClause appended. The count
// comes from stepping through the result, not from the driver, so zero means no row matched.
int RowSet::lock() const
{
    if (!connection_->inTransaction())
        throw UsageError(QStringLiteral("Rows of %1 can be locked only inside a transaction.").arg(table_.name));
    checkOpen();
    QVariantList values;
    const QString where = condition(values);
    QSqlQuery query = connection_->exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(Dialect::quote(table_.name), where)
                                            + connection_->dialect().rowLockClause,
                                        values);
    int rows = 0;
    while (query.next())
        ++rows;
    return rows;
}

// Wraps the single-value change as a row change: given [v], it returns [change(v)].
int RowSet::rewrite(const QString& fieldName, const ValueChange& change, const Assignments& alsoSet) const
{
    return rewrite(QStringList{fieldName}, [&change](const QVariantList& values) { return QVariantList{change(values.front())}; },
                   alsoSet);
}

// The dialect's row id column comes first, so field i is read from column i + 1. A change giving a
// different number of values than fields throws UsageError. Before and after values are compared
// in converted form, and a row that compares equal is left out. Values go through fromInput and
// toDatabase directly, so no required check is made here.
QList<std::pair<QVariant, QVariantList>> RowSet::changedRows(const QStringList& fields, const RowChange& change) const
{
    QList<const FieldDef*> targets;
    QStringList columns{connection_->dialect().rowIdColumn};
    for (const QString& name : fields) {
        targets << &field(name);
        columns << Dialect::quote(targets.back()->name);
    }
    QVariantList values;
    const QString where = condition(values);
    QList<std::pair<QVariant, QVariantList>> rewrites;
    QSqlQuery rows = connection_->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                           .arg(columns.join(QStringLiteral(", ")), Dialect::quote(table_.name), where),
                                       values);
    while (rows.next()) {
        QVariantList before;
        for (int i = 0; i < targets.size(); ++i)
            before << FieldValue::fromDatabase(*targets[i], rows.value(i + 1));
        const QVariantList proposed = change(before);
        if (proposed.size() != targets.size())
            throw UsageError(QStringLiteral("A rewrite of %1 gave %2 values for %3 fields.")
                                 .arg(table_.name).arg(proposed.size()).arg(targets.size()));
        bool differs = false;
        QVariantList stored;
        for (int i = 0; i < targets.size(); ++i) {
            const QVariant after = FieldValue::fromInput(*targets[i], proposed[i]);
            differs = differs || after != before[i];
            stored << FieldValue::toDatabase(*targets[i], after);
        }
        if (differs)
            rewrites.append({rows.value(0), stored});
    }
    return rewrites;
}

void RowSet::checkRead(const QStringList& fields) const
{
    checkOpen();
    if (const AccessPolicy* policy = connection_->accessPolicy())
        for (const QString& name : fields)
            refuseIf(policy->refuseRead(table_.name, field(name).name));
}

// Needs only read rights. It runs `change` over every matching row without writing anything.
qint64 RowSet::countChanging(const QStringList& fields, const RowChange& change) const
{
    checkRead(fields);
    return changedRows(fields, change).size();
}

// Every name is resolved and every right checked before the transaction starts. The ? marks run in
// this order: the fields' new values, then the alsoSet constants, then the row id, and the binding
// loop follows that order. Example: fields [A] and alsoSet {B: x}, where row 12 changes A from 1
// to 2, give "UPDATE t SET "A" = ?, "B" = ? WHERE <row id> = ?" bound with [2, x, 12].
int RowSet::rewrite(const QStringList& fields, const RowChange& change, const Assignments& alsoSet) const
{
    QStringList names;
    QStringList sets;
    for (const QString& name : fields) {
        names << field(name).name;
        sets << Dialect::quote(names.back()) + QStringLiteral(" = ?");
    }
    QVariantList constants;
    for (const auto& [name, value] : alsoSet) {
        const FieldDef& other = field(name);
        names << other.name;
        sets << Dialect::quote(other.name) + QStringLiteral(" = ?");
        constants << storedValue(other, value);
    }
    checkRead(fields);
    if (const AccessPolicy* policy = connection_->accessPolicy())
        refuseIf(policy->refusePost(table_.name, names));
    const QString rowId = connection_->dialect().rowIdColumn;
    Transaction work(*connection_);
    // Read whole before the first write, so that no write moves the rows still to be read.
    const QList<std::pair<QVariant, QVariantList>> rewrites = changedRows(fields, change);
    if (rewrites.isEmpty())
        return 0;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(Dialect::quote(table_.name), sets.join(QStringLiteral(", ")), rowId);
    // Prepared once; every position is bound again for each row. A failed row throws DatabaseError
    // naming the table.
    QSqlQuery write(connection_->database());
    if (!write.prepare(sql))
        throw DatabaseError(QStringLiteral("A database statement could not be prepared."), write.lastError().text(), sql);
    for (const auto& [id, values] : rewrites) {
        int column = 0;
        for (const QVariant& value : values)
            write.bindValue(column++, value);
        for (const QVariant& constant : std::as_const(constants))
            write.bindValue(column++, constant);
        write.bindValue(column, id);
        if (!write.exec())
            throw DatabaseError(QStringLiteral("A record of %1 could not be changed.").arg(table_.name),
                                write.lastError().text(), sql);
    }
    // The prepared statement is released before the commit.
    write.finish();
    work.commit();
    changed(table_.name);
    return int(rewrites.size());
}

// Builds one INSERT ... SELECT. The constants come first in both column lists, appearing in the
// source list as CAST(? AS type), and the copied fields follow. The values are collected in the
// same order: the constants, then those condition() appends. Without targetFields, each source
// name is looked up in the target.
int RowSet::copyTo(const TableDef& target, const QStringList& fields, const Assignments& constants,
                   const QStringList& targetFields) const
{
    if (!targetFields.isEmpty() && targetFields.size() != fields.size())
        throw UsageError(QStringLiteral("A copy to %1 needs one target field per copied field.").arg(target.name));
    QStringList sourceColumns;
    QStringList targetNames;
    QStringList targetColumns;
    QVariantList values;
    for (const auto& [name, value] : constants) {
        const FieldDef& into = fieldOf(target, name);
        targetNames << into.name;
        targetColumns << Dialect::quote(into.name);
        // Typed, so that a server knows what the selected value is before it sees the target.
        const Dialect& dialect = connection_->dialect();
        sourceColumns << QStringLiteral("CAST(? AS %1)")
                             .arg(into.type == FieldType::AutoInc ? dialect.int32Type : dialect.columnType(into));
        values << storedValue(into, value);
    }
    // Example: fields [Name] with constants {Kind: 2} give "INSERT INTO T ("Kind", "Name") SELECT
    // CAST(? AS type), "Name" FROM S WHERE ..." bound with [2, then the condition's values].
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& from = field(fields[i]);
        const FieldDef& into = fieldOf(target, targetFields.isEmpty() ? fields[i] : targetFields[i]);
        sourceColumns << Dialect::quote(from.name);
        targetNames << into.name;
        targetColumns << Dialect::quote(into.name);
    }
    checkOpen();
    if (const AccessPolicy* policy = connection_->accessPolicy()) {
        for (const QString& name : fields)
            refuseIf(policy->refuseRead(table_.name, field(name).name));
        refuseIf(policy->refuseOpen(target.name));
        refuseIf(policy->refusePost(target.name, targetNames));
    }
    // Naming an AutoInc target column, as a constant or as a copied field, means the rows bring
    // their own keys. The counter is then raised inside the same transaction after the insert.
    bool keys = false;
    for (const QString& name : std::as_const(targetNames))
        keys = keys || fieldOf(target, name).type == FieldType::AutoInc;
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5")
                      .arg(Dialect::quote(target.name), targetColumns.join(QStringLiteral(", ")),
                           sourceColumns.join(QStringLiteral(", ")), Dialect::quote(table_.name), condition(values));
    // The ORDER BY follows the WHERE clause and sets the order in which the rows are appended.
    if (!order_.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order_.join(QStringLiteral(", "));
    Transaction work(*connection_);
    QSqlQuery query = connection_->exec(sql, values);
    const int rows = query.numRowsAffected();
    if (keys)
        raiseKeys(*connection_, target);
    work.commit();
    changed(target.name);
    return rows;
}

// explicitKeys_ becomes true when any named field is AutoInc. Rights are checked before the INSERT
// is prepared, and a failed prepare throws DatabaseError.
BulkAppend::BulkAppend(Connection& connection, const TableDef& table, const QStringList& fields)
    : connection_(connection), table_(table)
{
    QStringList names;
    for (const QString& name : fields) {
        const FieldDef& field = fieldOf(table, name);
        fields_ << field;
        names << field.name;
        explicitKeys_ = explicitKeys_ || field.type == FieldType::AutoInc;
    }
    if (const AccessPolicy* policy = connection.accessPolicy()) {
        refuseIf(policy->refuseOpen(table.name));
        refuseIf(policy->refusePost(table.name, names));
    }
    const QString sql = Dialect::insertStatement(table.name, names);
    insert_ = QSqlQuery(connection.database());
    if (!insert_.prepare(sql))
        throw DatabaseError(QStringLiteral("A database statement could not be prepared."), insert_.lastError().text(), sql);
}

BulkAppend::~BulkAppend() = default;

// Position i is bound with the i-th value after storedValue, so a required field given null throws
// ValidationError. A failed exec throws before added_ grows, so the count holds only the rows
// written.
void BulkAppend::append(const QVariantList& values)
{
    if (finished_)
        throw UsageError(QStringLiteral("The rows for %1 were already finished.").arg(table_.name));
    if (values.size() != fields_.size())
        throw UsageError(QStringLiteral("A row for %1 needs %2 values.").arg(table_.name).arg(fields_.size()));
    for (int i = 0; i < fields_.size(); ++i)
        insert_.bindValue(i, storedValue(fields_[i], values[i]));
    if (!insert_.exec())
        throw DatabaseError(QStringLiteral("A record could not be added to %1.").arg(table_.name), insert_.lastError().text(),
                            insert_.lastQuery());
    ++added_;
}

// A second call returns the count without repeating any step. The key counter is raised only when
// rows with their own keys were added. Cursors are always told of the change, and rowCountMoved is
// called only when at least one row was added.
int BulkAppend::finish()
{
    if (finished_)
        return added_;
    finished_ = true;
    insert_.finish();
    if (explicitKeys_ && added_ > 0)
        raiseKeys(connection_, table_);
    connection_.storedRowsChanged(table_.name);
    if (added_ > 0)
        connection_.rowCountMoved(table_.name);
    return added_;
}

} // namespace qel::db
