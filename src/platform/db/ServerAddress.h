#pragma once

#include <QString>

namespace qel::db {

// Where a server connection goes; every value comes from the caller's settings.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;    // empty: the client library looks in the user's password file
    QString sslMode;     // the client library's "sslmode"; empty leaves its default
    QString sslRootCert; // the root certificate the server's is checked against; empty leaves the default
    // Each user of the set logs in with a server login of their own (see ServerRoles.h); `user` is
    // then the set's owner login, which only the administrators' work uses.
    bool userLogins = false;
};

} // namespace qel::db
