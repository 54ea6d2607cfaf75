#include "platform/db/ServerTableLocks.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/LockFunctionNames.h"

#include <QRegularExpression>
#include <QStringList>

namespace qel::db {

namespace {

bool onServer(const Connection& connection)
{
    return connection.dialect().lockStrategy == LockStrategy::AdvisoryLocks;
}

// The server's advisory-lock functions, all forms (session and transaction, shared, two keys).
const QString AdvisoryFunctions = QStringLiteral(
    "SELECT p.oid FROM pg_catalog.pg_proc p WHERE p.pronamespace = 'pg_catalog'::regnamespace "
    "AND p.proname LIKE 'pg%advisory%'");

// The functions' bodies call everything by its schema: a definer function must not find an
// object another login made in a schema of its path. The search path is pinned to the set's
// schema so that current_schema() names the set, keying its tables as earlier programs did.
// %1 the set's schema, %2 the function, %3 the holds as an array of texts.
const QString KeyFunction = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION %1.%2(lock_name text) RETURNS bigint
LANGUAGE plpgsql STABLE SET search_path = %1, pg_temp AS $lock$
DECLARE
    kind "char";
BEGIN
    SELECT c.relkind INTO kind FROM pg_catalog.pg_class c
     WHERE c.oid OPERATOR(pg_catalog.=) pg_catalog.to_regclass(
               pg_catalog.format('%I.%I', pg_catalog.current_schema(), lock_name))::pg_catalog.oid;
    IF kind OPERATOR(pg_catalog.=) 'r'::"char" OR kind OPERATOR(pg_catalog.=) 'p'::"char"
       OR lock_name OPERATOR(pg_catalog.=) ANY (%3) THEN
        RETURN pg_catalog.hashtextextended(
            pg_catalog.textcat(pg_catalog.textcat(pg_catalog.current_schema()::text, '.'), pg_catalog.lower(lock_name)),
            0);
    END IF;
    RAISE EXCEPTION 'No table of this data-file set is named %.', pg_catalog.quote_literal(lock_name)
        USING ERRCODE = 'invalid_parameter_value';
END
$lock$)");

// Locking runs with the owner's rights, so the caller's own (session_user's: the login, whatever
// role it set) are checked first. A change right is any of adding, changing or deleting; a right
// on some columns counts. A hold is judged by its table; a table that is gone is refused.
// %1 the set's schema, %2 the function, %3 the key function, %4 the table that judges lock_name.
const QString TryLockBody = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION %1.%2(lock_name text, sole boolean) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = %1, pg_temp AS $lock$
DECLARE
    lock_key bigint := %1.%3(lock_name);
    judged text := %4;
    judged_oid pg_catalog.oid := pg_catalog.to_regclass(
        pg_catalog.format('%I.%I', pg_catalog.current_schema(), judged))::pg_catalog.oid;
    allowed boolean;
BEGIN
    IF sole THEN
        allowed := pg_catalog.has_table_privilege(session_user, judged_oid, 'DELETE')
                   OR pg_catalog.has_any_column_privilege(session_user, judged_oid, 'INSERT, UPDATE');
    ELSE
        allowed := pg_catalog.has_any_column_privilege(session_user, judged_oid, 'SELECT');
    END IF;
    IF allowed IS NOT TRUE THEN
        RAISE EXCEPTION 'permission denied for table %', judged USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF sole THEN
        RETURN pg_catalog.pg_try_advisory_lock(lock_key);
    END IF;
    RETURN pg_catalog.pg_try_advisory_lock_shared(lock_key);
END
$lock$)");

// Releasing gives up only what the session holds: no right is asked. %1 the set's schema, %2 the
// function, %3 the key function.
const QString UnlockBody = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION %1.%2(lock_name text, sole boolean) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = %1, pg_temp AS $lock$
BEGIN
    IF sole THEN
        RETURN pg_catalog.pg_advisory_unlock(%1.%3(lock_name));
    END IF;
    RETURN pg_catalog.pg_advisory_unlock_shared(%1.%3(lock_name));
END
$lock$)");

// Holding a row against deletion runs with the owner's rights, as locking a row asks a change right
// of the caller. It serves only the writes that need it: the caller's own right to read the key is
// checked first, and its right to add or change, in another table of the set, a row naming that key
// (a gift for the person, a mark of their attendance). A login that only reads holds nothing, so it
// keeps no one's delete waiting. The table is one of the set's schema. %1 the set's schema, %2 the
// function.
const QString RowHoldBody = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION %1.%2(table_name text, key_name text, key_value bigint) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = %1, pg_temp AS $hold$
DECLARE
    target pg_catalog.oid := pg_catalog.to_regclass(
        pg_catalog.format('%I.%I', pg_catalog.current_schema(), table_name))::pg_catalog.oid;
    held bigint;
BEGIN
    IF target IS NULL
       OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_attribute a
                       WHERE a.attrelid OPERATOR(pg_catalog.=) target AND a.attname OPERATOR(pg_catalog.=) key_name
                         AND NOT a.attisdropped)
       OR pg_catalog.has_column_privilege(session_user, target, key_name, 'SELECT') IS NOT TRUE
       OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid OPERATOR(pg_catalog.=) a.attrelid
                       WHERE c.relnamespace OPERATOR(pg_catalog.=) pg_catalog.current_schema()::pg_catalog.regnamespace
                         AND c.relkind OPERATOR(pg_catalog.=) 'r'::"char" AND c.oid OPERATOR(pg_catalog.<>) target
                         AND a.attname OPERATOR(pg_catalog.=) key_name AND NOT a.attisdropped
                         AND (pg_catalog.has_column_privilege(session_user, c.oid, a.attnum, 'INSERT')
                              OR pg_catalog.has_column_privilege(session_user, c.oid, a.attnum, 'UPDATE'))) THEN
        RAISE EXCEPTION 'permission denied for table %', table_name USING ERRCODE = 'insufficient_privilege';
    END IF;
    EXECUTE pg_catalog.format('SELECT pg_catalog.count(*) FROM (SELECT 1 FROM %I.%I WHERE %I OPERATOR(pg_catalog.=) $1 '
                              'FOR KEY SHARE) held', pg_catalog.current_schema(), table_name, key_name)
        INTO held USING key_value;
    RETURN held OPERATOR(pg_catalog.>) 0;
END
$hold$)");

// Run by a superuser in the set's database; the step of the README does the same by hand. %1 the
// locking function, whose owner keeps the right, %2 the server's functions.
const QString CloseStatement = QStringLiteral(R"(
DO $close$
DECLARE
    owner text := (SELECT p.proowner::regrole::text FROM pg_catalog.pg_proc p
                    WHERE p.proname OPERATOR(pg_catalog.=) '%1'
                      AND p.pronamespace OPERATOR(pg_catalog.=) (SELECT n.oid FROM pg_catalog.pg_namespace n
                                 WHERE n.nspname OPERATOR(pg_catalog.=) pg_catalog.current_schema()));
    f regprocedure;
BEGIN
    IF owner IS NULL THEN
        RAISE EXCEPTION 'The table lock functions of this data-file set are missing.';
    END IF;
    FOR f IN %2 LOOP
        EXECUTE pg_catalog.format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f);
        EXECUTE pg_catalog.format('GRANT EXECUTE ON FUNCTION %s TO %s', f, owner);
    END LOOP;
END
$close$)");

QString setSchema(const Connection& connection)
{
    const QString schema = connection.scalar(QStringLiteral("SELECT current_schema()")).toString();
    if (schema.isEmpty())
        throw DatabaseError(QStringLiteral("The set's tables have no schema on the server."), QString());
    return Dialect::quote(schema);
}

// A hold's name or table as a literal of the functions' text: letters and digits only, so that
// each is its own literal.
QString plainLiteral(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plain.match(name).hasMatch())
        throw UsageError(QStringLiteral("The lock name \"%1\" is not letters and digits.").arg(name));
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

// The holds' names as an array.
QString holdArray(const QList<LockHold>& holds)
{
    QStringList literals;
    for (const LockHold& hold : holds)
        literals << plainLiteral(hold.name);
    return QStringLiteral("ARRAY[%1]::text[]").arg(literals.join(QStringLiteral(", ")));
}

// The table whose rights judge a lock of lock_name: a hold's table, or the table of that name.
QString judgedTable(const QList<LockHold>& holds)
{
    if (holds.isEmpty())
        return QStringLiteral("lock_name");
    QString cases = QStringLiteral("CASE lock_name");
    for (const LockHold& hold : holds)
        cases += QStringLiteral(" WHEN %1 THEN %2").arg(plainLiteral(hold.name), plainLiteral(hold.table));
    return cases + QStringLiteral(" ELSE lock_name END");
}

} // namespace

void installTableLockFunctions(const Connection& connection, const QList<LockHold>& holds)
{
    if (!onServer(connection))
        return;
    const QString schema = setSchema(connection);
    const QString key = QLatin1String(LockKeyFunction);
    connection.exec(KeyFunction.arg(schema, key, holdArray(holds)));
    connection.exec(TryLockBody.arg(schema, QLatin1String(TryLockFunction), key, judgedTable(holds)));
    connection.exec(UnlockBody.arg(schema, QLatin1String(UnlockFunction), key));
    connection.exec(RowHoldBody.arg(schema, QLatin1String(RowHoldFunction)));
}

bool advisoryLocksOpen(const Connection& connection)
{
    if (!onServer(connection))
        return false;
    return connection
        .scalar(QStringLiteral("SELECT EXISTS (") + AdvisoryFunctions
                + QStringLiteral(" AND pg_catalog.has_function_privilege('public', p.oid, 'EXECUTE'))"))
        .toBool();
}

void closeAdvisoryLocks(const Connection& connection)
{
    if (onServer(connection))
        connection.exec(CloseStatement.arg(QLatin1String(TryLockFunction), AdvisoryFunctions));
}

} // namespace qel::db
