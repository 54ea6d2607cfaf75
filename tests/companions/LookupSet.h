#pragma once

// A data-file set for the companion programs' tests, on one engine: the members fixture, the set in use.
// Requiring a login adds three users besides the template's "admin": "pat" of "Full Access", "gene"
// of "General Access" and "ann" of "Attendance Only", each with the password "secret".

#include "members/MembersSet.h"

#include "core/users/DataSetUsers.h"

class LookupSet : public MembersSet {
public:
    explicit LookupSet(qel::test::Backend backend = qel::test::Backend::SQLite) : MembersSet(backend)
    {
        qel::core::Program().UserGroup.clear();
        // The fixture's rows need not survive a power cut: no waiting for the disk per row.
        if (backend == qel::test::Backend::SQLite)
            db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }

    void setLoginRequired(bool required)
    {
        qel::core::DataSetUsers users(db);
        users.setLoginRequired(required);
        if (!required || users.groupOfUser(QStringLiteral("pat")))
            return;
        users.addUser(QStringLiteral("pat"), QStringLiteral("secret"), QStringLiteral("Full Access"));
        users.addUser(QStringLiteral("gene"), QStringLiteral("secret"), QStringLiteral("General Access"));
        users.addUser(QStringLiteral("ann"), QStringLiteral("secret"), QStringLiteral("Attendance Only"));
    }
};
