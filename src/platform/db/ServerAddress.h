#pragma once

#include <QString>

namespace qel::db {

// Where a server connection goes; every value comes from the caller's settings.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;  // empty: the client library looks in the user's password file
    QString sslMode;   // the client library's "sslmode"; empty leaves its default
};

} // namespace qel::db
