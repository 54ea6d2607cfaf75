#pragma once

// A set on the test server handed to a login of the office's own, as the README's set-up makes it:
// the login owns the database and its tables and may make roles, and is no superuser; the server
// file names it, so that an administrator's login changes the set over to logins of the users' own.
// Declare it before the set's DataSetFixture: it drops the set's roles and the login once the
// database has gone (a role keeps rights in a database until then).

#include "core/data/SetDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/ServerTableLocks.h"
#include "support/DataSetFixture.h"
#include "support/TestServer.h"

#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace qel::test {

class OfficeOwnedSet {
public:
    OfficeOwnedSet() = default;
    ~OfficeOwnedSet()
    {
        if (database_.isEmpty())
            return;
        try {
            db::Connection admin;
            admin.openServer(*testServer());
            QSqlQuery made = admin.exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE left(rolname, ?) = ? OR rolname = ?"),
                                        {database_.size(), database_, owner_});
            QStringList roles;
            while (made.next())
                roles << made.value(0).toString();
            for (const QString& role : roles)
                admin.exec(QStringLiteral("DROP ROLE ") + db::Dialect::quote(role));
        } catch (const db::Error&) {
            // The throwaway server goes with its folder anyway.
        }
    }
    Q_DISABLE_COPY_MOVE(OfficeOwnedSet)

    // Hands `set` (a set on the test server) to a new login of the office's own.
    void own(const DataSetFixture& set)
    {
        const db::ServerAddress server = *testServer();
        owner_ = QStringLiteral("qel_office_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        db::Connection admin;
        admin.openServer(server);
        admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE PASSWORD '%2'").arg(owner_, server.password));
        db::Connection tables;
        set.open(tables);
        database_ = tables.openedOn().server->database;
        tables.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(database_, owner_));
        QSqlQuery owned = tables.exec(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"));
        QStringList names;
        while (owned.next())
            names << owned.value(0).toString();
        for (const QString& table : names)
            tables.exec(QStringLiteral("ALTER TABLE %1 OWNER TO %2").arg(db::Dialect::quote(table), owner_));
        // The set's own functions (its table locks) too: the program makes them again at an opening.
        QSqlQuery functions = tables.exec(QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n "
                                                         "ON n.oid = p.pronamespace WHERE n.nspname = 'public'"));
        QStringList signatures;
        while (functions.next())
            signatures << functions.value(0).toString();
        for (const QString& function : signatures)
            tables.exec(QStringLiteral("ALTER FUNCTION %1 OWNER TO %2").arg(function, owner_));
        db::closeAdvisoryLocks(tables); // the server's lock functions for the new owner of the set's

        const QString serverFile = core::SetDatabase::ServerFilePath(set.dictionaryPath());
        db::ServerAddress file = core::SetDatabase::ReadServerFile(serverFile);
        file.user = owner_;
        file.password = server.password;
        core::SetDatabase::WriteServerFile(serverFile, file);
    }

private:
    QString database_;
    QString owner_;
};

} // namespace qel::test
