/*
 * Words the warning about a superuser server login, and shows it whenever the open connection
 * reports that kind of login.
 */
#include "core/login/SuperuserLoginWarning.h"

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"

namespace qel::core {

QString SuperuserLoginWarning(const QString& login)
{
    return QStringLiteral("The server login \"%1\" that this data-file set is reached through is a superuser of the "
                          "database server: whoever can use it may read the server's files and change its "
                          "configuration.\r\rGive the set a login of its own that owns only the set's database, as "
                          "the README's \"Putting a set on a server\" shows.")
        .arg(login);
}

void WarnOfSuperuserLogin(const qel::db::Connection& connection, const QString& caption)
{
    // If the connection reports no superuser login, nothing is shown; otherwise the warning names
    // the reported login.
    if (const std::optional<QString> login = connection.superuserLogin())
        qel::ui::prompts().warning(caption, SuperuserLoginWarning(*login));
}

} // namespace qel::core
