#pragma once

// A data-file set for the companion programs' tests, on one engine: the members fixture, the set in use.
// Requiring a login adds three users besides the template's "admin": "pat" of "Full Access", "gene"
// of "General Access" and "ann" of "Attendance Only", each with the password "secret". On a server
// only administrators log in until the set has changed over to logins of each user's own: there the
// set is changed over, as an administrator's login does (an office login of its own takes the set
// first), and every user of the set then has the password "secret", the administrator too.

#include "members/MembersSet.h"

#include "core/login/UserLoginChangeover.h"
#include "core/users/DataSetUsers.h"
#include "support/OfficeOwnedSet.h"

// The office's login goes after the set's database: it is the first base.
class LookupSet : private qel::test::OfficeOwnedSet, public MembersSet {
public:
    explicit LookupSet(qel::test::Backend backend = qel::test::Backend::SQLite) : MembersSet(backend), backend_(backend)
    {
        qel::core::Program().UserGroup.clear();
        // The fixture's rows need not survive a power cut: no waiting for the disk per row.
        if (backend == qel::test::Backend::SQLite)
            db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }

    void setLoginRequired(bool required)
    {
        qel::core::DataSetUsers users(db);
        if (db.openedOn().server && db.openedOn().server->userLogins)
            return; // a set changed over always asks for a login
        users.setLoginRequired(required);
        if (!required || users.groupOfUser(QStringLiteral("pat")))
            return;
        users.addUser(QStringLiteral("pat"), QStringLiteral("secret"), QStringLiteral("Full Access"));
        users.addUser(QStringLiteral("gene"), QStringLiteral("secret"), QStringLiteral("General Access"));
        users.addUser(QStringLiteral("ann"), QStringLiteral("secret"), QStringLiteral("Attendance Only"));
        if (backend_ == qel::test::Backend::PostgreSQL)
            changeOver();
    }

private:
    void changeOver()
    {
        own(set);
        set.open(db); // as the office's login, which keeps the users' passwords on the server now
        const qel::core::AcceptedLogin admin{QStringLiteral("admin"), QStringLiteral("secret"),
                                             QStringLiteral("Administrative")};
        ASSERT_TRUE(qel::core::ChangeOverToUserLogins(db, set.dictionaryPath(), admin));
        set.open(db);
        qel::core::DataSetUsers users(db);
        for (const QString& user : users.users())
            users.chooseOwnPassword(user, QStringLiteral("secret"));
    }

    qel::test::Backend backend_;
};
