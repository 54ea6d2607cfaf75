#pragma once

// Logins of the test server made for one test, as an office makes them for its set and its desks:
// each with a password, dropped when the test ends. Declare it before the ScratchDatabase the logins
// own things in, so that the database goes first.

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/TestServer.h"

#include <QStringList>
#include <QUuid>

namespace qel::test {

class ServerLogins {
public:
    ServerLogins() = default;
    ~ServerLogins()
    {
        // A test skipped without a server made none.
        if (made_.isEmpty())
            return;
        try {
            db::Connection admin;
            admin.openServer(*testServer());
            for (const QString& login : made_)
                admin.exec(QStringLiteral("DROP ROLE IF EXISTS ") + login);
        } catch (const db::Error&) {
            // The throwaway server goes with its folder anyway.
        }
    }
    Q_DISABLE_COPY_MOVE(ServerLogins)

    // A new login named from `stem`, with no rights but a login's, reaching `on` (an address of the
    // test server) with its own name and password.
    db::ServerAddress add(const QString& stem, db::ServerAddress on)
    {
        on.user = stem + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128).left(8);
        on.password = QUuid::createUuid().toString(QUuid::Id128);
        db::Connection admin;
        admin.openServer(*testServer());
        admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(on.user, on.password));
        made_ << on.user;
        return on;
    }

private:
    QStringList made_;
};

} // namespace qel::test
