#pragma once

// A PostgreSQL cluster of one test's own, in a temporary folder, that the test may stop and start
// again (the shared test server must stay up for the others). Made as scripts/with-postgres.sh makes
// the shared one: as the "postgres" user when run as root, on a free local port.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace qel::test {

class PrivateServer {
public:
    PrivateServer() = default;
    ~PrivateServer();
    Q_DISABLE_COPY_MOVE(PrivateServer)

    // Makes the cluster and starts it; false with error() when no server is installed or it fails.
    bool create();
    bool start();
    bool stop();
    const QString& error() const { return error_; }
    // "host:port/database/user/password", as QEL_TEST_PG names a server.
    QString testServerName() const;
    // Names this server in QEL_TEST_PG until it ends, so that the sets a test makes (DataSetFixture)
    // go to it; the shared server is named again afterwards.
    void nameAsTestServer();
    db::ServerAddress address() const;
    // What the server has written to its log so far.
    QString log() const;

private:
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir folder_;
    QString binDir_;
    QString owner_; // the user the server runs as when the tests run as root
    int port_ = 0;
    bool running_ = false;
    QString error_;
    bool named_ = false;
    std::optional<QByteArray> sharedServer_; // what QEL_TEST_PG named before

};

} // namespace qel::test
