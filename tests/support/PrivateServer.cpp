/*
 * Runs a PostgreSQL cluster of one test's own by driving the installed initdb and pg_ctl through
 * run(), which keeps the output of any failing step in error_. create() must come first: it picks
 * the binaries, gives the temporary folder to a non-root user when needed, fills the data folder
 * and starts the server. After that, stop() and start() reuse the same folder and port.
 * nameAsTestServer() swaps QEL_TEST_PG, and the destructor puts the old value back and stops a
 * server still running.
 */
#include "support/PrivateServer.h"

#include "support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <pwd.h>
#include <unistd.h>

namespace qel::test {

PrivateServer::~PrivateServer()
{
    // Only a named server touches the variable. An empty sharedServer_ means QEL_TEST_PG was unset
    // before, so it is unset again.
    if (named_) {
        if (sharedServer_)
            qputenv("QEL_TEST_PG", *sharedServer_);
        else
            qunsetenv("QEL_TEST_PG");
    }
    // This stop is immediate and has no -w, so the destructor does not wait for a clean shutdown.
    // A failed stop() leaves running_ true, so this stop still runs.
    if (running_)
        run(binDir_ + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")),
                                                   QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
}

void PrivateServer::nameAsTestServer()
{
    // The old value is saved only on the first call, so calling this twice does not save this
    // server's own name as the shared one.
    if (!named_ && qEnvironmentVariableIsSet("QEL_TEST_PG"))
        sharedServer_ = qgetenv("QEL_TEST_PG");
    named_ = true;
    qputenv("QEL_TEST_PG", testServerName().toUtf8());
}

bool PrivateServer::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (owner_.isEmpty())
        process.start(program, arguments);
    else
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), owner_, QStringLiteral("--"), program} + arguments);
    // A failure to start, the 60-second timeout, a crash and a non-zero exit all fail. The merged
    // channels put both output streams into error_.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error_ = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool PrivateServer::create()
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The folders are sorted by number, not as text: {"9", "14", "16"} ends in "16", where a text
    // sort would end in "9".
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    if (versions.isEmpty() || !QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(versions.last()))) {
        error_ = QStringLiteral("no PostgreSQL server is installed");
        return false;
    }
    binDir_ = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(versions.last());
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    // PostgreSQL refuses to run as root, so as root the commands go through runuser as postgres,
    // or as nobody when there is no postgres user, and that user must own the folder.
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam("postgres");
        if (!user)
            user = ::getpwnam("nobody");
        if (!user) {
            error_ = QStringLiteral("no user to run the server as");
            return false;
        }
        owner_ = QString::fromLocal8Bit(user->pw_name);
        if (::chown(QFile::encodeName(folder_.path()).constData(), user->pw_uid, user->pw_gid) != 0) {
            error_ = QStringLiteral("the server's folder could not be given to its user");
            return false;
        }
    }
    if (!run(binDir_ + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")), QStringLiteral("-U"), TestServerLogin,
              QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=trust"), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")}))
        return false;
    // The port is drawn from 20000 to 49999. A failed start, such as on a port already taken, is
    // tried again up to five times, and error_ keeps the last failure.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = 20000 + int(QRandomGenerator::global()->bounded(30000));
        if (start())
            return true;
    }
    return false;
}

bool PrivateServer::start()
{
    // -w waits up to 20 seconds for the server to accept connections. -k puts its socket in the
    // temporary folder.
    running_ = run(binDir_ + QStringLiteral("/pg_ctl"),
                   {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                    folder_.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-t"),
                    QStringLiteral("20"), QStringLiteral("-o"),
                    QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off -c synchronous_commit=off")
                        .arg(port_)
                        .arg(folder_.path()),
                    QStringLiteral("start")});
    return running_;
}

bool PrivateServer::stop()
{
    if (!running_)
        return true;
    running_ = !run(binDir_ + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")),
                                                          QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                                                          QStringLiteral("stop")});
    return !running_;
}

QString PrivateServer::testServerName() const
{
    return QStringLiteral("127.0.0.1:%1/postgres/qel/").arg(port_);
}

db::ServerAddress PrivateServer::address() const
{
    db::ServerAddress address;
    address.host = QStringLiteral("127.0.0.1");
    address.port = port_;
    address.database = QStringLiteral("postgres");
    address.user = TestServerLogin;
    return address;
}

QString PrivateServer::log() const
{
    QFile file(folder_.filePath(QStringLiteral("server.log")));
    // Empty when the log cannot be opened, as before the first start.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace qel::test
