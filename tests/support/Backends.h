#pragma once

// The engines every SQL test runs on, the one list all of them take: SQLite in a temporary folder
// always; PostgreSQL when QEL_TEST_PG names a server as "host:port/database/user/password" (skipped
// otherwise), each test in a schema or database of its own.

#include "platform/db/Connection.h"
#include "platform/db/ServerTableLocks.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace qel::test {

enum class Backend { SQLite, PostgreSQL };

inline std::vector<Backend> allBackends()
{
    return {Backend::SQLite, Backend::PostgreSQL};
}

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

// A fixture run once per engine: TEST_P tests of it, QEL_ON_EVERY_BACKEND(Fixture) after them, and
// QEL_REQUIRE_BACKEND() first in SetUp.
using BackendTest = ::testing::TestWithParam<Backend>;

// The engine of a fixture: its parameter when it runs once per engine, else SQLite (a fixture
// template serves both, for tests that take values of their own).
template <class Fixture>
Backend engineOf(const Fixture*)
{
    if constexpr (std::is_base_of_v<::testing::WithParamInterface<Backend>, Fixture>)
        return Fixture::GetParam();
    else
        return Backend::SQLite;
}
inline bool isConfigured(Backend backend)
{
    return backend == Backend::SQLite || testServer().has_value();
}

// Owns a connection to a fresh, empty database of one engine.
class BackendDatabase {
public:
    // Returns false with a reason when the engine is not configured here.
    bool open(Backend backend, std::string& skipReason)
    {
        backend_ = backend;
        if (backend == Backend::SQLite) {
            connection_.openSqlite(folder_.file(QStringLiteral("QEL2009.ADD")));
            return true;
        }
        const std::optional<db::ServerAddress> address = testServer();
        if (!address) {
            skipReason = NoTestServer;
            return false;
        }
        connection_.openServer(*address);
        address_ = *address;
        schema_ = QStringLiteral("qel_test_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        connection_.exec(QStringLiteral("CREATE SCHEMA ") + schema_);
        connection_.exec(QStringLiteral("SET search_path TO ") + schema_);
        // As a set's creation makes them: the table locks go through them.
        db::installTableLockFunctions(connection_, {});
        return true;
    }

    ~BackendDatabase()
    {
        if (!schema_.isEmpty() && connection_.isOpen()) {
            try {
                connection_.exec(QStringLiteral("DROP SCHEMA ") + schema_ + QStringLiteral(" CASCADE"));
            } catch (...) {
            }
        }
    }

    // A second connection to the same database, as another workstation has it.
    void openPeer(db::Connection& peer) const
    {
        if (backend_ == Backend::SQLite) {
            peer.openSqlite(connection_.databaseFile());
            return;
        }
        peer.openServer(address_);
        peer.exec(QStringLiteral("SET search_path TO ") + schema_);
    }

    db::Connection& connection() { return connection_; }
    const TempFolder& folder() const { return folder_; }
    Backend backend() const { return backend_; }

private:
    TempFolder folder_;
    db::Connection connection_;
    QString schema_;
    db::ServerAddress address_;
    Backend backend_ = Backend::SQLite;
};

} // namespace qel::test

// Opens the parameter's engine for the test or skips it with the reason.
#define QEL_OPEN_BACKEND(database)                                   \
    do {                                                             \
        std::string skipReason;                                      \
        if (!(database).open(GetParam(), skipReason))                \
            GTEST_SKIP() << skipReason;                              \
    } while (false)

// Skips the test when its engine is not configured here.
#define QEL_REQUIRE_BACKEND()                                                                         \
    do {                                                                                             \
        if (!::qel::test::isConfigured(::qel::test::engineOf(this)))                                 \
            GTEST_SKIP() << ::qel::test::NoTestServer;                                              \
    } while (false)

// Runs every TEST_P of `fixture` on each engine of the list.
#define QEL_ON_EVERY_BACKEND(fixture)                                                                \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture, ::testing::ValuesIn(::qel::test::allBackends()),      \
                             ::qel::test::backendName)
