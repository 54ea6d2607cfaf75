#include "platform/db/ServerRoles.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/LoginVerifier.h"
#include "platform/db/ServerHandle.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace qel::db {

namespace {

// The server cuts longer names without a word, which could make two users one role.
constexpr int MaxRoleBytes = 63;

// How long an ended session may take to go.
constexpr int SessionEndWaitMs = 5000;

const QLatin1Char UserMark('.');
const QLatin1Char GroupMark(':');
// The role whose members must choose their own password: "<database>!choose password".
const QLatin1String PasswordDueMark("!choose password");

const QString OwnPasswordFunction = QStringLiteral("qel_choose_own_password");

// Run with the owner's rights, it changes only the password of the login that calls it, and only
// of a user of this set; it takes the server's verifier, never a password, and takes the mark
// away. %1 the set's schema, %2 the function, %3 the users' name prefix, %4 the mark's role, both
// as literals.
const QString OwnPasswordBody = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION %1.%2(verifier text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = %1, pg_temp AS $choose$
BEGIN
    IF NOT pg_catalog.starts_with(session_user::text, %3) THEN
        RAISE EXCEPTION 'permission denied for function %2' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF verifier IS NULL OR verifier OPERATOR(pg_catalog.!~)
        '^(SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+|md5[0-9a-f]{32})$' THEN
        RAISE EXCEPTION 'A password reaches the server only as its verifier.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE pg_catalog.format('ALTER ROLE %I PASSWORD %L', session_user, verifier);
    IF pg_catalog.pg_has_role(session_user, %4, 'MEMBER') THEN
        EXECUTE pg_catalog.format('REVOKE %I FROM %I', %4, session_user);
    END IF;
END
$choose$)");

// A text as a literal of a statement the server runs (names of the set, not a user's value).
QString quotedText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString columnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << Dialect::quote(column);
    return QStringLiteral(" (") + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// "INSERT", or "INSERT ("Family Name", ...)" for some columns only.
QString privilege(const char* name, const ColumnRight& right)
{
    return QLatin1String(name) + (right.columns.isEmpty() ? QString() : columnList(right.columns));
}

// Some columns read: the row's own number too, by which the layer finds, changes and deletes rows.
ColumnRight readRight(ColumnRight right, const Dialect& dialect)
{
    if (!right.columns.isEmpty() && !dialect.rowIdColumn.isEmpty())
        right.columns << dialect.rowIdColumn;
    return right;
}

} // namespace

ServerRoles::ServerRoles(Connection& connection) : connection_(connection)
{
    if (!connection.openedOn().server)
        throw UsageError(QStringLiteral("Server roles are kept only for a set on a database server."));
    database_ = connection.openedOn().server->database;
}

QString ServerRoles::checkedRole(const QString& name)
{
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    if (name.contains(control))
        throw ValidationError(QStringLiteral("A user name may not hold a control character."));
    if (name.toUtf8().size() <= MaxRoleBytes)
        return name;
    // Too long for the server: its beginning, and a mark of the whole name that keeps it apart
    // from every other.
    const QString mark = QLatin1Char('~')
        + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
    QString head = name;
    while (head.toUtf8().size() + mark.size() > MaxRoleBytes || (!head.isEmpty() && head.back().isHighSurrogate()))
        head.chop(1);
    return head + mark;
}

QString ServerRoles::userRoleName(const QString& database, const QString& user)
{
    const QString name = user.trimmed();
    if (name.isEmpty())
        throw ValidationError(QStringLiteral("A user needs a name."));
    return checkedRole(database + UserMark + name.toCaseFolded());
}

QString ServerRoles::groupRoleName(const QString& database, const QString& group)
{
    return checkedRole(database + GroupMark + group);
}

void ServerRoles::setGroupRights(const QString& group, const QList<TableRights>& rights) const
{
    const QString role = Dialect::quote(groupRole(group));
    const QString schema = Dialect::quote(connection_.scalar(QStringLiteral("SELECT current_schema()")).toString());
    const QString database = Dialect::quote(database_);
    // The sequences that number the rows of each table, which adding a row draws from.
    QHash<QString, QStringList> sequences;
    QSqlQuery owned = connection_.exec(QStringLiteral("SELECT t.relname, s.relname FROM pg_class s "
                                                 "JOIN pg_depend d ON d.objid = s.oid AND d.classid = 'pg_class'::regclass "
                                                 "JOIN pg_class t ON t.oid = d.refobjid "
                                                 "WHERE s.relkind = 'S' AND t.relnamespace = current_schema()::regnamespace"));
    while (owned.next())
        sequences[owned.value(0).toString()] << owned.value(1).toString();

    Transaction work(connection_);
    if (connection_.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {groupRole(group)}).isNull())
        connection_.exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role));
    // Only the set's own roles reach it, and nobody makes objects of their own in it.
    connection_.exec(QStringLiteral("REVOKE CONNECT, TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(database));
    connection_.exec(QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM PUBLIC").arg(schema));
    connection_.exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(database, role));
    connection_.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
    connection_.exec(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(schema, role));
    connection_.exec(QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA %1 FROM %2").arg(schema, role));
    for (const TableRights& table : rights) {
        QStringList granted;
        if (table.read.granted)
            granted << privilege("SELECT", readRight(table.read, connection_.dialect()));
        if (table.insert.granted)
            granted << privilege("INSERT", table.insert);
        if (table.update.granted)
            granted << privilege("UPDATE", table.update);
        if (table.remove)
            granted << QStringLiteral("DELETE");
        if (granted.isEmpty())
            continue;
        connection_.exec(QStringLiteral("GRANT %1 ON TABLE %2 TO %3")
                        .arg(granted.join(QStringLiteral(", ")), Dialect::quote(table.table), role));
        // A group that adds rows draws their numbers; one that changes them may move the counter past a key it wrote.
        if (table.insert.granted || table.update.granted)
            for (const QString& sequence : sequences.value(table.table))
                connection_.exec(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON SEQUENCE %1 TO %2")
                                .arg(Dialect::quote(sequence), role));
    }
    work.commit();
}

QString ServerRoles::verifier(const QString& role, const QString& password) const
{
    PGconn* handle = serverHandle(connection_.database());
    if (!handle)
        throw UsageError(QStringLiteral("The connection to the database server has no handle."));
    const QByteArray login = role.toUtf8();
    char* made = PQencryptPasswordConn(handle, password.toUtf8().constData(), login.constData(), nullptr);
    if (!made)
        throw DatabaseError(QStringLiteral("The password could not be prepared for the database server."),
                            QString::fromUtf8(PQerrorMessage(handle)));
    const QString text = QString::fromLatin1(made);
    PQfreemem(made);
    // A verifier is written only with these; anything else is not put into a statement.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9+/=:$-]+$"));
    if (!form.match(text).hasMatch())
        throw DatabaseError(QStringLiteral("The password could not be prepared for the database server."),
                            QStringLiteral("unexpected form of password verifier"));
    return text;
}

QString ServerRoles::passwordDueRole() const
{
    return checkedRole(database_ + PasswordDueMark);
}

void ServerRoles::preparePasswordChoice() const
{
    if (connection_.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {passwordDueRole()}).isNull())
        connection_.exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(Dialect::quote(passwordDueRole())));
    const QString schema = Dialect::quote(connection_.scalar(QStringLiteral("SELECT current_schema()")).toString());
    connection_.exec(OwnPasswordBody.arg(schema, OwnPasswordFunction, quotedText(database_ + UserMark),
                                         quotedText(passwordDueRole())));
}

void ServerRoles::markPasswordDue(const QString& role, PasswordFrom from) const
{
    if (from == PasswordFrom::Administrator) {
        preparePasswordChoice();
        connection_.exec(QStringLiteral("GRANT %1 TO %2").arg(Dialect::quote(passwordDueRole()), Dialect::quote(role)));
    } else if (isMarked(role)) {
        connection_.exec(QStringLiteral("REVOKE %1 FROM %2").arg(Dialect::quote(passwordDueRole()), Dialect::quote(role)));
    }
}

void ServerRoles::setTimeLimit(const QString& role, std::optional<std::chrono::milliseconds> timeLimit) const
{
    // A login's own setting: the server does not take settings over from the roles it is a member of.
    const QString target = QStringLiteral("ALTER ROLE %1 IN DATABASE %2 ").arg(Dialect::quote(role), Dialect::quote(database_));
    connection_.exec(target
                + (timeLimit ? QStringLiteral("SET statement_timeout = %1").arg(timeLimit->count())
                             : QStringLiteral("RESET statement_timeout")));
    // A login whose statements are limited also ends a session left idle in unfinished work (a
    // transaction begun at psql and forgotten), whose hold on a table would keep others waiting.
    connection_.exec(target
                + (timeLimit ? QStringLiteral("SET idle_in_transaction_session_timeout = %1")
                                   .arg(IdleInTransactionLimit.count())
                             : QStringLiteral("RESET idle_in_transaction_session_timeout")));
}

void ServerRoles::createLogin(const QString& user, const QString& group,
                              std::optional<std::chrono::milliseconds> timeLimit,
                              const std::optional<QString>& password, PasswordFrom from) const
{
    const QString role = userRole(user);
    const QString member = groupRole(group);
    if (connection_.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {member}).isNull())
        throw ValidationError(QStringLiteral("The user group \"%1\" has no role on the database server yet.").arg(group));
    if (userExists(user))
        throw ValidationError(QStringLiteral("The database server has a login \"%1\" already.").arg(role));
    Transaction work(connection_);
    connection_.exec(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT PASSWORD NULL IN ROLE %2")
                    .arg(Dialect::quote(role), Dialect::quote(member)));
    setTimeLimit(role, timeLimit);
    if (password) {
        setLoginVerifier(connection_, role, verifier(role, *password));
        markPasswordDue(role, from);
    }
    work.commit();
}

void ServerRoles::addUser(const QString& user, const QString& password, const QString& group,
                          std::optional<std::chrono::milliseconds> timeLimit, PasswordFrom from) const
{
    createLogin(user, group, timeLimit, password, from);
}

void ServerRoles::addUserWithoutPassword(const QString& user, const QString& group,
                                         std::optional<std::chrono::milliseconds> timeLimit) const
{
    createLogin(user, group, timeLimit, std::nullopt, PasswordFrom::Administrator);
}

void ServerRoles::setPassword(const QString& user, const QString& password, PasswordFrom from) const
{
    const QString role = userRole(user);
    if (!userExists(user))
        throw ValidationError(QStringLiteral("The database server has no login \"%1\".").arg(role));
    Transaction work(connection_);
    setLoginVerifier(connection_, role, verifier(role, password));
    markPasswordDue(role, from);
    work.commit();
}

bool ServerRoles::isMarked(const QString& role) const
{
    return connection_
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
                               "JOIN pg_roles u ON u.oid = m.member WHERE g.rolname = ? AND u.rolname = ?)"),
                {passwordDueRole(), role})
        .toBool();
}

bool ServerRoles::passwordChoiceDue(const QString& user) const
{
    return isMarked(userRole(user));
}

void ServerRoles::chooseOwnPassword(const QString& password) const
{
    const QString role = connection_.scalar(QStringLiteral("SELECT session_user")).toString();
    if (!role.startsWith(database_ + UserMark))
        throw UsageError(QStringLiteral("Only a user's own login chooses its password."));
    const QString made = verifier(role, password);
    if (connection_.scalar(QStringLiteral("SELECT to_regprocedure(?) IS NOT NULL"), {OwnPasswordFunction + QStringLiteral("(text)")})
            .toBool())
        connection_.exec(QStringLiteral("SELECT %1(?)").arg(OwnPasswordFunction), {made});
    else // no administrator has given a password since the set changed over: there is no mark to take away
        connection_.exec(QStringLiteral("ALTER ROLE CURRENT_USER PASSWORD %1").arg(quotedText(made)));
}

void ServerRoles::renameUser(const QString& user, const QString& newName) const
{
    const QString from = userRole(user);
    const QString to = userRole(newName);
    if (from == to)
        return;
    if (!userExists(user))
        throw ValidationError(QStringLiteral("The database server has no login \"%1\".").arg(from));
    if (userExists(newName))
        throw ValidationError(QStringLiteral("The database server has a login \"%1\" already.").arg(to));
    connection_.exec(QStringLiteral("ALTER ROLE %1 RENAME TO %2").arg(Dialect::quote(from), Dialect::quote(to)));
}

QStringList ServerRoles::groupsOf(const QString& role) const
{
    QStringList groups;
    QSqlQuery rows = connection_.exec(QStringLiteral("SELECT g.rolname FROM pg_auth_members m "
                                                "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                                                "WHERE u.rolname = ?"),
                                 {role});
    while (rows.next())
        if (const QString name = rows.value(0).toString(); name.startsWith(database_ + GroupMark))
            groups << name;
    return groups;
}

void ServerRoles::endSessions(const QString& role) const
{
    const bool member = connection_.scalar(QStringLiteral("SELECT pg_has_role(current_user, ?, 'USAGE')"), {role}).toBool();
    if (!member)
        connection_.exec(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(Dialect::quote(role)));
    // Each waited for until it is gone, so that nothing it does comes after the change. The
    // sessions are chosen first (OFFSET 0 keeps the server from asking the other condition first).
    const int left = connection_
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT pid FROM pg_stat_activity WHERE usename = ? "
                                                "OFFSET 0) login WHERE NOT pg_terminate_backend(login.pid, ?)"),
                                 {role, qint64(SessionEndWaitMs)})
                         .toInt();
    if (!member)
        connection_.exec(QStringLiteral("REVOKE %1 FROM CURRENT_USER").arg(Dialect::quote(role)));
    if (left > 0)
        throw DatabaseError(QStringLiteral("An open session of the login \"%1\" on the database server did not end. "
                                           "Nothing was changed; try again.")
                                .arg(role),
                            QStringLiteral("pg_terminate_backend did not end %1 sessions in time").arg(left));
}

void ServerRoles::moveUser(const QString& user, const QString& group,
                           std::optional<std::chrono::milliseconds> timeLimit) const
{
    const QString role = userRole(user);
    const QString member = groupRole(group);
    if (!userExists(user))
        throw ValidationError(QStringLiteral("The database server has no login \"%1\".").arg(role));
    Transaction work(connection_);
    if (groupsOf(role) != QStringList{member})
        endSessions(role);
    for (const QString& old : groupsOf(role))
        if (old != member)
            connection_.exec(QStringLiteral("REVOKE %1 FROM %2").arg(Dialect::quote(old), Dialect::quote(role)));
    connection_.exec(QStringLiteral("GRANT %1 TO %2").arg(Dialect::quote(member), Dialect::quote(role)));
    setTimeLimit(role, timeLimit);
    work.commit();
}

void ServerRoles::dropUser(const QString& user) const
{
    if (!userExists(user))
        return;
    const QString role = userRole(user);
    Transaction work(connection_);
    endSessions(role);
    connection_.exec(QStringLiteral("DROP ROLE %1").arg(Dialect::quote(role)));
    work.commit();
}

bool ServerRoles::stopLogins(const QString& user) const
{
    const QString role = userRole(user);
    if (!connection_.scalar(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = ?"), {role}).toBool())
        return false;
    connection_.exec(QStringLiteral("ALTER ROLE %1 NOLOGIN").arg(Dialect::quote(role)));
    return true;
}

void ServerRoles::allowLogins(const QString& user) const
{
    connection_.exec(QStringLiteral("ALTER ROLE %1 LOGIN").arg(Dialect::quote(userRole(user))));
}

QStringList ServerRoles::userLogins() const
{
    QStringList logins;
    QSqlQuery rows = connection_.exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE rolcanlogin AND starts_with(rolname, ?)"),
                                      {database_ + UserMark});
    while (rows.next())
        logins << rows.value(0).toString();
    // Another set's database may begin with this one's name and a dot: its logins are in its own groups.
    logins.removeIf([this](const QString& role) { return groupsOf(role).isEmpty(); });
    return logins;
}

void ServerRoles::retireLogin(const QString& role) const
{
    const bool holds = connection_
                           .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_shdepend d JOIN pg_roles r ON r.oid = d.refobjid "
                                                  "WHERE d.refclassid = 'pg_authid'::regclass AND r.rolname = ? "
                                                  "AND d.deptype IN ('o', 'a', 'i'))"),
                                   {role})
                           .toBool();
    Transaction work(connection_);
    endSessions(role);
    if (!holds) {
        connection_.exec(QStringLiteral("DROP ROLE %1").arg(Dialect::quote(role)));
        work.commit();
        return;
    }
    connection_.exec(QStringLiteral("ALTER ROLE %1 NOLOGIN").arg(Dialect::quote(role)));
    QStringList memberOf = groupsOf(role);
    if (isMarked(role))
        memberOf << passwordDueRole();
    for (const QString& group : memberOf)
        connection_.exec(QStringLiteral("REVOKE %1 FROM %2").arg(Dialect::quote(group), Dialect::quote(role)));
    work.commit();
}

bool ServerRoles::userExists(const QString& user) const
{
    return !connection_.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {userRole(user)}).isNull();
}

std::optional<QString> ServerRoles::groupOfSession(const QStringList& groups) const
{
    QStringList memberOf;
    QSqlQuery rows = connection_.exec(QStringLiteral("SELECT g.rolname FROM pg_auth_members m "
                                                "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                                                "WHERE u.rolname = current_user"));
    while (rows.next())
        memberOf << rows.value(0).toString();
    for (const QString& group : groups)
        if (memberOf.contains(groupRole(group)))
            return group;
    return std::nullopt;
}

} // namespace qel::db
