#include "platform/db/LoginVerifier.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace qel::db {

namespace {

// The session's own function, called with the verifier as a value: a call is no DDL, and its
// statement is logged only where every statement is. A refusal comes back as its message rather
// than as an error, whose statement (values and all) a server logs by default, and without the
// context that would quote the ALTER ROLE.
const QString SetterBody = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION pg_temp.qel_set_login_verifier(login text, verifier text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $set$
BEGIN
    EXECUTE pg_catalog.format('ALTER ROLE %I PASSWORD %L', login, verifier);
    RETURN NULL;
EXCEPTION WHEN OTHERS THEN
    RETURN SQLERRM;
END
$set$)");

// What writes a statement to the server's log, and how each is turned off.
struct LogSetting {
    const char* name;
    const char* off;
};
constexpr LogSetting LogSettings[] = {
    {"log_statement", "'none'"},
    {"log_min_duration_statement", "-1"},
    {"log_min_error_statement", "'panic'"},
};

bool maySet(const Connection& owner, const char* setting)
{
    if (owner.scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool())
        return true;
    if (owner.scalar(QStringLiteral("SELECT current_setting('server_version_num')::int")).toInt() < 150000)
        return false;
    return owner.scalar(QStringLiteral("SELECT has_parameter_privilege(?, 'SET')"), {QString::fromLatin1(setting)}).toBool();
}

} // namespace

void setLoginVerifier(Connection& owner, const QString& role, const QString& verifier)
{
    Transaction work(owner);
    QStringList quiet;
    for (const LogSetting& setting : LogSettings)
        if (maySet(owner, setting.name)) {
            owner.exec(QStringLiteral("SET LOCAL %1 = %2").arg(QLatin1String(setting.name), QLatin1String(setting.off)));
            quiet << QString::fromLatin1(setting.name);
        }
    owner.exec(SetterBody);
    const QVariant refusal = owner.scalar(QStringLiteral("SELECT pg_temp.qel_set_login_verifier(?, ?)"), {role, verifier});
    // The rest of the transaction is logged as the server is set to.
    for (const QString& setting : quiet)
        owner.exec(QStringLiteral("SET LOCAL %1 TO DEFAULT").arg(setting));
    if (!refusal.isNull())
        throw DatabaseError(QStringLiteral("The database server did not take the password of the login \"%1\".").arg(role),
                            refusal.toString());
    work.commit();
}

} // namespace qel::db
