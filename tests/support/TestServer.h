#pragma once

// The database server the tests may use: QEL_TEST_PG names it as "host:port/database/user/password"
// (scripts/with-postgres.sh starts a throwaway one). Without it the server cases skip.

#include "platform/db/Connection.h"

#include <QString>

#include <optional>
#include <string>

namespace qel::test {

// The superuser login of the servers the tests start (scripts/with-postgres.sh, PrivateServer).
inline const QString TestServerLogin = QStringLiteral("qel");

// The server QEL_TEST_PG names, or nothing.
std::optional<db::ServerAddress> testServer();
// Why server cases skip here.
inline const std::string NoTestServer = "QEL_TEST_PG is not set (host:port/database/user/password)";

// A database of its own on the test server for one test, dropped at the end (whoever is still
// connected to it).
class ScratchDatabase {
public:
    // False when no server is configured. A copy of `templateDatabase` when named, else empty.
    bool create(const QString& templateDatabase = {});
    ~ScratchDatabase();

    // Its address: the test server's, with this database.
    const db::ServerAddress& address() const { return address_; }

private:
    db::ServerAddress address_;
    bool created_ = false;
};

} // namespace qel::test
