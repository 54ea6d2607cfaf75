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
// How often the sessions of a login are looked for and ended before one left is said to stay.
constexpr int SessionEndRounds = 3;

const QLatin1Char UserMark('.');
const QLatin1Char GroupMark(':');
// A group's role whose members must choose their own password before they join the group:
// "<database>!choose password:<group>"; an earlier program's one mark: "<database>!choose password".
const QLatin1String PasswordDueMark("!choose password");

const QString OwnPasswordFunction = QStringLiteral("qel_choose_own_password");

// Run with the owner's rights, it changes only the login that calls it, and only a user of this
// set: it sets its password, taking the server's verifier, never a password, and moves it from each
// "choose password" role it is in to that role's group. %1 the set's schema, %2 the function, %3
// the users' name prefix, %4 the earlier mark's role, %5 the "choose password" roles and %6 their
// groups' roles, in the same order, all as literals.
const QString OwnPasswordBody = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION %1.%2(verifier text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = %1, pg_temp AS $choose$
DECLARE
    pending text[] := ARRAY[%5]::text[];
    joined text[] := ARRAY[%6]::text[];
BEGIN
    IF NOT pg_catalog.starts_with(session_user::text, %3) THEN
        RAISE EXCEPTION 'permission denied for function %2' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF verifier IS NULL OR verifier OPERATOR(pg_catalog.!~)
        '^(SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+|md5[0-9a-f]{32})$' THEN
        RAISE EXCEPTION 'A password reaches the server only as its verifier.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE pg_catalog.format('ALTER ROLE %I PASSWORD %L', session_user, verifier);
    FOR i IN 1 .. coalesce(pg_catalog.array_length(pending, 1), 0) LOOP
        IF EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                   JOIN pg_catalog.pg_roles g ON g.oid OPERATOR(pg_catalog.=) m.roleid
                   JOIN pg_catalog.pg_roles u ON u.oid OPERATOR(pg_catalog.=) m.member
                   WHERE g.rolname OPERATOR(pg_catalog.=) pending[i] AND u.rolname OPERATOR(pg_catalog.=) session_user) THEN
            EXECUTE pg_catalog.format('GRANT %I TO %I', joined[i], session_user);
            EXECUTE pg_catalog.format('REVOKE %I FROM %I', pending[i], session_user);
        END IF;
    END LOOP;
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
               JOIN pg_catalog.pg_roles g ON g.oid OPERATOR(pg_catalog.=) m.roleid
               JOIN pg_catalog.pg_roles u ON u.oid OPERATOR(pg_catalog.=) m.member
               WHERE g.rolname OPERATOR(pg_catalog.=) %4 AND u.rolname OPERATOR(pg_catalog.=) session_user) THEN
        EXECUTE pg_catalog.format('REVOKE %I FROM %I', %4, session_user);
    END IF;
END
$choose$)");

// A login that sets its own password where no function of the owner's takes it: the verifier goes
// as a value of the transaction (%1 its name, as a literal), so that the statement that sets it, no
// DDL to the server's log and quoted there when it is refused, names none.
const QString OwnVerifierSetting = QStringLiteral("qel.own_verifier");
const QString OwnVerifierBody = QStringLiteral(R"(
DO $own$
BEGIN
    EXECUTE pg_catalog.format('ALTER ROLE CURRENT_USER PASSWORD %L', pg_catalog.current_setting(%1));
EXCEPTION WHEN OTHERS THEN
    RAISE EXCEPTION USING MESSAGE = SQLERRM, ERRCODE = SQLSTATE;
END
$own$)");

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

// The first column of each row of `rows`: the role names a catalogue query gives.
QStringList roleNames(QSqlQuery rows)
{
    QStringList names;
    while (rows.next())
        names << rows.value(0).toString();
    return names;
}

// Lets in again the logins `roles` whose change did not happen, on a session of its own: the
// connection that tried it may be gone with its work.
void letIn(const OpenedOn& owner, const QStringList& roles) noexcept
{
    if (roles.isEmpty())
        return;
    try {
        Connection own;
        own.reopen(owner);
        for (const QString& role : roles)
            if (!own.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role}).isNull())
                own.exec(QStringLiteral("ALTER ROLE %1 LOGIN").arg(Dialect::quote(role)));
    } catch (const Error& e) {
        logError(e);
    }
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

QString ServerRoles::earlierMarkRole() const
{
    return checkedRole(database_ + PasswordDueMark);
}

QString ServerRoles::pendingRoleOf(const QString& groupRole) const
{
    return checkedRole(database_ + PasswordDueMark + groupRole.mid(database_.size()));
}

QStringList ServerRoles::setGroupRoles() const
{
    return roleNames(connection_.exec(
        QStringLiteral("SELECT rolname FROM pg_roles WHERE NOT rolcanlogin AND starts_with(rolname, ?)"), {database_ + GroupMark}));
}

QHash<QString, QString> ServerRoles::pendingGroupRoles() const
{
    QHash<QString, QString> groups;
    for (const QString& group : setGroupRoles())
        groups.insert(pendingRoleOf(group), group);
    return groups;
}

void ServerRoles::preparePasswordChoice() const
{
    const QString schema = Dialect::quote(connection_.scalar(QStringLiteral("SELECT current_schema()")).toString());
    QStringList pending;
    QStringList joined;
    for (const QString& group : setGroupRoles()) {
        const QString role = pendingRoleOf(group);
        if (connection_.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role}).isNull())
            connection_.exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(Dialect::quote(role)));
        // Its members connect to the set, to choose their password, and reach nothing else.
        connection_.exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(Dialect::quote(database_), Dialect::quote(role)));
        connection_.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, Dialect::quote(role)));
        pending << quotedText(role);
        joined << quotedText(group);
    }
    connection_.exec(OwnPasswordBody.arg(schema, OwnPasswordFunction, quotedText(database_ + UserMark),
                                         quotedText(earlierMarkRole()), pending.join(QStringLiteral(", ")),
                                         joined.join(QStringLiteral(", "))));
}

void ServerRoles::markPasswordDue(const QString& role, PasswordFrom from) const
{
    if (from == PasswordFrom::Administrator)
        preparePasswordChoice();
    const QHash<QString, QString> pending = pendingGroupRoles();
    for (const QString& held : memberOf(role)) {
        QString now;
        if (from == PasswordFrom::Administrator && held.startsWith(database_ + GroupMark))
            now = pendingRoleOf(held);
        else if (from == PasswordFrom::User && pending.contains(held))
            now = pending.value(held);
        else if (held != earlierMarkRole())
            continue;
        if (!now.isEmpty())
            connection_.exec(QStringLiteral("GRANT %1 TO %2").arg(Dialect::quote(now), Dialect::quote(role)));
        connection_.exec(QStringLiteral("REVOKE %1 FROM %2").arg(Dialect::quote(held), Dialect::quote(role)));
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
    // And one left idle outside a transaction, whose session-level holds (a table in sole use
    // taken at psql and forgotten) would keep others out as long as it stays.
    connection_.exec(target
                + (timeLimit ? QStringLiteral("SET idle_session_timeout = %1").arg(IdleSessionLimit.count())
                             : QStringLiteral("RESET idle_session_timeout")));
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
    const QHash<QString, QString> pending = pendingGroupRoles();
    for (const QString& held : memberOf(role))
        if (pending.contains(held) || held == earlierMarkRole())
            return true;
    return false;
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
    else { // no administrator has given a password since the set changed over: there is no mark to take away
        Transaction work(connection_);
        connection_.exec(QStringLiteral("SELECT set_config(%1, ?, true)").arg(quotedText(OwnVerifierSetting)), {made});
        connection_.exec(OwnVerifierBody.arg(quotedText(OwnVerifierSetting)));
        work.commit();
    }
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

QStringList ServerRoles::memberOf(const QString& role) const
{
    return roleNames(connection_.exec(QStringLiteral("SELECT g.rolname FROM pg_auth_members m "
                                                     "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                                                     "WHERE u.rolname = ?"),
                                      {role}));
}

QStringList ServerRoles::groupsOf(const QString& role) const
{
    QStringList groups = memberOf(role);
    groups.removeIf([this](const QString& name) { return !name.startsWith(database_ + GroupMark); });
    return groups;
}

QStringList ServerRoles::setRolesOf(const QString& role) const
{
    const QHash<QString, QString> pending = pendingGroupRoles();
    QStringList roles = memberOf(role);
    roles.removeIf([&](const QString& name) {
        return !name.startsWith(database_ + GroupMark) && !pending.contains(name) && name != earlierMarkRole();
    });
    return roles;
}

void ServerRoles::endSessions(const QString& role) const
{
    const bool member = connection_.scalar(QStringLiteral("SELECT pg_has_role(current_user, ?, 'USAGE')"), {role}).toBool();
    if (!member)
        connection_.exec(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(Dialect::quote(role)));
    // Each waited for until it is gone, so that nothing it does comes after the change. The
    // sessions are chosen first (OFFSET 0 keeps the server from asking the other condition first),
    // as they are now: the server keeps what a transaction saw of them for the rest of it. One that
    // ends by itself between the two (its program closing) is no session to the server any more, and
    // one that passed the login just before it was stopped shows only a moment later: what counts
    // is the sessions left when they are looked at again.
    const auto freshCount = [this](const QString& statement, const QVariantList& values) {
        connection_.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        return connection_.scalar(statement, values).toInt();
    };
    int left = 0;
    for (int round = 0; round < SessionEndRounds; ++round) {
        // What the server answers for each does not count: one gone meanwhile is "no session" to it.
        freshCount(QStringLiteral("SELECT COUNT(*) FROM (SELECT pid FROM pg_stat_activity WHERE usename = ? OFFSET 0) "
                                  "login WHERE NOT pg_terminate_backend(login.pid, ?)"),
                   {role, qint64(SessionEndWaitMs)});
        left = freshCount(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE usename = ?"), {role});
        if (left == 0)
            break;
    }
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
    if (!userExists(user))
        throw ValidationError(QStringLiteral("The database server has no login \"%1\".").arg(role));
    Transaction work(connection_);
    // A login whose user is to choose a password joins the group only once they have.
    const bool pending = isMarked(role);
    if (pending)
        preparePasswordChoice();
    const QString member = pending ? pendingRoleOf(groupRole(group)) : groupRole(group);
    const QStringList held = setRolesOf(role);
    if (held != QStringList{member})
        endSessions(role);
    for (const QString& old : held)
        if (old != member)
            connection_.exec(QStringLiteral("REVOKE %1 FROM %2").arg(Dialect::quote(old), Dialect::quote(role)));
    connection_.exec(QStringLiteral("GRANT %1 TO %2").arg(Dialect::quote(member), Dialect::quote(role)));
    setTimeLimit(role, timeLimit);
    work.commit();
}

bool ServerRoles::standsIn(const QString& user, const QString& group) const
{
    const QString role = userRole(user);
    if (!connection_.scalar(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = ?"), {role}).toBool())
        return false;
    const QString member = isMarked(role) ? pendingRoleOf(groupRole(group)) : groupRole(group);
    return setRolesOf(role) == QStringList{member};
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

void ServerRoles::runCommitted(const std::function<void(Connection&)>& statements) const
{
    if (!connection_.inTransaction()) {
        Transaction work(connection_);
        statements(connection_);
        work.commit();
        return;
    }
    Connection own;
    own.reopen(connection_.openedOn());
    Transaction work(own);
    statements(own);
    work.commit();
}

QStringList ServerRoles::stopLogins(const QStringList& roles) const
{
    QStringList stopped;
    for (const QString& role : roles)
        if (connection_.scalar(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = ?"), {role}).toBool())
            stopped << role;
    if (!stopped.isEmpty())
        runCommitted([&stopped](Connection& on) {
            for (const QString& role : stopped)
                on.exec(QStringLiteral("ALTER ROLE %1 NOLOGIN").arg(Dialect::quote(role)));
        });
    return stopped;
}

void ServerRoles::changeLogins(const QStringList& roles, const std::function<void()>& change) const
{
    const QStringList stopped = stopLogins(roles);
    const bool partOfWork = connection_.inTransaction();
    try {
        Transaction work(connection_);
        for (const QString& role : roles)
            if (!connection_.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role}).isNull())
                endSessions(role);
        change();
        // Each that is still a user of the set logs in again as the change commits, not before.
        for (const QString& role : roles)
            if (!setRolesOf(role).isEmpty())
                connection_.exec(QStringLiteral("ALTER ROLE %1 LOGIN").arg(Dialect::quote(role)));
        work.commit();
    } catch (...) {
        letIn(connection_.openedOn(), stopped);
        throw;
    }
    if (partOfWork)
        connection_.afterWork([owner = connection_.openedOn(), stopped](bool committed) {
            if (!committed)
                letIn(owner, stopped);
        });
}

QStringList ServerRoles::userLogins() const
{
    QStringList logins =
        roleNames(connection_.exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE starts_with(rolname, ?)"), {database_ + UserMark}));
    // Another set's database may begin with this one's name and a dot: its logins are in its own groups.
    // A login retired by a restore is in none; one being changed logs in no more for that while.
    logins.removeIf([this](const QString& role) { return setRolesOf(role).isEmpty(); });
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
    for (const QString& group : setRolesOf(role))
        connection_.exec(QStringLiteral("REVOKE %1 FROM %2").arg(Dialect::quote(group), Dialect::quote(role)));
    work.commit();
}

bool ServerRoles::userExists(const QString& user) const
{
    return !connection_.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {userRole(user)}).isNull();
}

std::optional<QString> ServerRoles::groupOfSession(const QStringList& groups) const
{
    const QStringList held = memberOf(connection_.scalar(QStringLiteral("SELECT current_user")).toString());
    for (const QString& group : groups)
        if (held.contains(groupRole(group)) || held.contains(pendingRoleOf(groupRole(group))))
            return group;
    return std::nullopt;
}

} // namespace qel::db
