#pragma once

// Sessions of users of the program's groups on a set, as the programs open one for such a user: on
// a local set the set's own file with the group's rights installed; on a server the user's own
// login, a member of the group's role (the set's owner gives every group its role first), with the
// group's rights installed too. The logins and roles it made go when it goes, whether the set's
// database is still there or not.

#include "core/schema/SchemaCatalogue.h"
#include "core/users/GroupRightsPolicy.h"
#include "core/users/GroupServerRights.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/ServerRoles.h"
#include "support/TestServer.h"

#include <QSqlQuery>
#include <QStringList>

namespace qel::test {

class GroupSessions {
public:
    // `owner` is open on the set, as its owner login where the set is on a server.
    explicit GroupSessions(db::Connection& owner) : owner_(owner)
    {
        if (owner.openedOn().server)
            server_ = *owner.openedOn().server;
    }
    ~GroupSessions()
    {
        if (!madeRoles_)
            return;
        try {
            db::ServerAddress admin = *testServer();
            db::Connection server;
            server.openServer(admin);
            // The logins first, then the roles they are members of.
            QSqlQuery made = server.exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE left(rolname, ?) = ? "
                                                        "ORDER BY rolcanlogin DESC"),
                                         {server_.database.size(), server_.database});
            QStringList roles;
            while (made.next())
                roles << made.value(0).toString();
            // The roles hold rights in the set's database while it is there.
            if (!server.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {server_.database}).isNull()) {
                admin.database = server_.database;
                db::Connection set;
                set.openServer(admin);
                for (const QString& role : std::as_const(roles))
                    set.exec(QStringLiteral("DROP OWNED BY ") + db::Dialect::quote(role));
            }
            for (const QString& role : std::as_const(roles))
                server.exec(QStringLiteral("DROP ROLE IF EXISTS ") + db::Dialect::quote(role));
        } catch (const db::Error&) {
            // The throwaway server goes with its folder anyway.
        }
    }
    Q_DISABLE_COPY_MOVE(GroupSessions)

    // Opens `session` as a new user of `group`.
    void open(db::Connection& session, const QString& group)
    {
        if (!owner_.openedOn().server) {
            session.openSqlite(owner_.databaseFile());
        } else {
            const db::ServerRoles roles(owner_);
            if (!madeRoles_)
                core::SetUpGroupRoles(owner_);
            madeRoles_ = true;
            const QString user = QStringLiteral("user %1").arg(++users_);
            // A user who chose their own password: one an administrator gave reaches nothing of the group.
            roles.addUser(user, QStringLiteral("secret"), group, core::ServerTimeLimit(group), db::PasswordFrom::User);
            db::ServerAddress address = server_;
            address.user = roles.userRole(user);
            address.password = QStringLiteral("secret");
            address.userLogins = true;
            session.openServer(address);
        }
        session.declareTables(core::schema::dataSetTables());
        core::InstallGroupRights(session, group);
    }

private:
    db::Connection& owner_;
    db::ServerAddress server_;
    bool madeRoles_ = false;
    int users_ = 0;
};

} // namespace qel::test
