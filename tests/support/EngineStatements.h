#pragma once

// What tests do to a database that each engine spells its own way.

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qel::test {

// A fault: every statement of one kind on a table fails with `message`, as a full disk or a broken
// file would make it fail. `event` is "INSERT", "UPDATE" or "DELETE"; `name` names the trigger.
inline void refuseStatements(db::Connection& connection, const QString& name, const QString& event,
                             const QString& table, const QString& message)
{
    if (&connection.dialect() == &db::Dialect::postgres()) {
        connection.exec(QStringLiteral("CREATE FUNCTION \"%1\"() RETURNS trigger LANGUAGE plpgsql AS "
                                       "$$BEGIN RAISE EXCEPTION '%2'; END$$")
                            .arg(name, message));
        connection.exec(QStringLiteral("CREATE TRIGGER \"%1\" BEFORE %2 ON \"%3\" FOR EACH ROW EXECUTE FUNCTION \"%1\"()")
                            .arg(name, event, table));
        return;
    }
    connection.exec(QStringLiteral("CREATE TRIGGER \"%1\" BEFORE %2 ON \"%3\" BEGIN SELECT RAISE(ABORT, '%4'); END")
                        .arg(name, event, table, message));
}

// Ends the fault that refuseStatements made.
inline void allowStatements(db::Connection& connection, const QString& name, const QString& table)
{
    if (&connection.dialect() == &db::Dialect::postgres()) {
        connection.exec(QStringLiteral("DROP TRIGGER \"%1\" ON \"%2\"").arg(name, table));
        connection.exec(QStringLiteral("DROP FUNCTION \"%1\"()").arg(name));
        return;
    }
    connection.exec(QStringLiteral("DROP TRIGGER \"%1\"").arg(name));
}

// Sets the key counter of `table` so that the next key it gives out is `last` + 1.
inline void setKeyCounter(db::Connection& connection, const QString& table, const QString& column, qint64 last)
{
    if (&connection.dialect() == &db::Dialect::postgres())
        connection.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(quote_ident(?), ?), ?)"), {table, column, last});
    else
        connection.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {last, table});
}

// Whether the database holds an index of that name.
inline bool indexExists(db::Connection& connection, const QString& name)
{
    const QString query = &connection.dialect() == &db::Dialect::postgres()
                              ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                               "AND indexname = ?")
                              : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
    return connection.scalar(query, {name}).toInt() == 1;
}

// The engine's plan of `sql` run with `values` bound, its steps joined by "; ". The server is told
// to pass by a whole-table read where it can (a small table's rows are read whole otherwise), and
// plans the statement prepared, with the values as its parameters.
inline QString queryPlan(db::Connection& connection, const QString& sql, const QVariantList& values = {})
{
    const bool server = &connection.dialect() == &db::Dialect::postgres();
    QSqlQuery rows;
    if (server) {
        QString numbered;
        int mark = 0;
        for (const QChar c : sql)
            numbered += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++mark) : QString(c);
        QStringList arguments;
        for (const QVariant& value : values) {
            QSqlField field(QString(), value.metaType());
            field.setValue(value);
            arguments << connection.database().driver()->formatValue(field);
        }
        connection.exec(QStringLiteral("SET enable_seqscan = off"));
        connection.exec(QStringLiteral("PREPARE plan_asked AS ") + numbered);
        rows = connection.exec(QStringLiteral("EXPLAIN EXECUTE plan_asked(%1)").arg(arguments.join(QLatin1Char(','))));
    } else {
        rows = connection.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
    }
    QStringList steps;
    while (rows.next())
        steps << rows.value(server ? 0 : 3).toString();
    if (server) {
        connection.exec(QStringLiteral("DEALLOCATE plan_asked"));
        connection.exec(QStringLiteral("RESET enable_seqscan"));
    }
    return steps.join(QStringLiteral("; "));
}

} // namespace qel::test
