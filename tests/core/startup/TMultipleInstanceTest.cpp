/*
 * Tests handing control to an already running copy through a named local socket. The first copy
 * claims a unique name with StoreInstanceHandle. A second copy's ActivatePreviousInstance reaches
 * it and raises activationRequested, while a second claim on a taken name fails. A socket file
 * left with nobody listening counts as free: activation fails and a new claim succeeds. uniqueName
 * keeps each test apart, and leaveStaleSocket uses raw POSIX calls to leave such a file.
 */
#include "core/startup/TMultipleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace qel::core;

namespace {

// A name of our own so that a running program is never disturbed.
QString uniqueName()
{
    // A fresh UUID per test, so no two tests or runs share a name.
    return QStringLiteral("QELTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Leaves a socket file nobody listens on, as a crashed copy does.
void leaveStaleSocket(const QString& name)
{
    // The path is the temporary folder plus the name, where the test expects the instance's socket
    // file for that name.
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the path and a terminating zero. The zero-initialised address
    // supplies that zero after the memcpy.
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // bind creates the socket file. Closing without ever calling listen leaves a file that no one
    // answers on.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));
}

} // namespace

TEST(TMultipleInstanceTest, SecondCopyHandsOverToTheFirst)
{
    const QString name = uniqueName();
    TMultipleInstance first;
    ASSERT_TRUE(first.StoreInstanceHandle(name));
    QSignalSpy raised(&first, &TMultipleInstance::activationRequested);

    EXPECT_TRUE(TMultipleInstance::ActivatePreviousInstance(name));
    // The signal comes through the event loop, so the spy waits up to 2000 ms for it.
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.count(), 1);

    // The second copy that ended cannot take the name while the first runs.
    TMultipleInstance second;
    EXPECT_FALSE(second.StoreInstanceHandle(name));
}

TEST(TMultipleInstanceTest, NoRunningCopyMeansGoOn)
{
    const QString name = uniqueName();
    EXPECT_FALSE(TMultipleInstance::ActivatePreviousInstance(name));

    TMultipleInstance only;
    EXPECT_TRUE(only.StoreInstanceHandle(name));
}

TEST(TMultipleInstanceTest, NameLeftByACrashIsTakenOver)
{
    const QString name = uniqueName();
    leaveStaleSocket(name);

    // The stale file must not count as a running copy, yet it must not block the new claim either.
    // Once the name is taken over, activation reaches the new owner.
    EXPECT_FALSE(TMultipleInstance::ActivatePreviousInstance(name));
    TMultipleInstance next;
    ASSERT_TRUE(next.StoreInstanceHandle(name));

    QSignalSpy raised(&next, &TMultipleInstance::activationRequested);
    EXPECT_TRUE(TMultipleInstance::ActivatePreviousInstance(name));
    EXPECT_TRUE(raised.wait(2000));
}
