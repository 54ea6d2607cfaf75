/*
 * Listens on a loopback port and answers each connection with the opening of the PostgreSQL
 * protocol. It turns down SSL, asks for a cleartext password, records the login name and password,
 * then refuses the login. One background thread serves a single client at a time until the
 * destructor sets stopping_. mutex_ guards the lists, because tests read them from their own
 * thread.
 */
#include "support/StandInServer.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace qel::test {

namespace {

constexpr qint32 SslRequestCode = 80877103;
constexpr qint32 CleartextPassword = 3;

bool readExactly(int fd, char* into, size_t size)
{
    while (size > 0) {
        // Each chunk may wait up to five seconds. A timeout, an error or a closed peer (recv
        // returning 0) fails the read.
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 5000) <= 0)
            return false;
        const ssize_t got = ::recv(fd, into, size, 0);
        if (got <= 0)
            return false;
        into += got;
        size -= size_t(got);
    }
    return true;
}

qint32 bigEndian(const char* bytes)
{
    qint32 value;
    std::memcpy(&value, bytes, 4);
    return qint32(ntohl(quint32(value)));
}

QByteArray int32(qint32 value)
{
    const quint32 network = htonl(quint32(value));
    return QByteArray(reinterpret_cast<const char*>(&network), 4);
}

// MSG_NOSIGNAL keeps a client that has hung up from raising SIGPIPE.
void send(int fd, const QByteArray& bytes)
{
    (void)::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
}

} // namespace

StandInServer::StandInServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is zero, so the kernel picks a free one and getsockname reads it back.
    // On any failure no thread starts.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

StandInServer::~StandInServer()
{
    // serve() checks stopping_ after each 50 ms poll, so the join waits that long plus any
    // connection being answered.
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0)
        ::close(listener_);
}

QStringList StandInServer::passwords() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return passwords_;
}

QStringList StandInServer::logins() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return logins_;
}

void StandInServer::serve()
{
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++connections_;
        answer(client);
        ::close(client);
    }
}

void StandInServer::answer(int client)
{
    // The start-up packet, after a request for a secure connection that is turned down.
    for (;;) {
        char head[8];
        if (!readExactly(client, head, sizeof head))
            return;
        const qint32 length = bigEndian(head);
        // The length counts itself and the 4-byte code, so 8 is the least.
        if (length < 8 || length > 10000)
            return;
        QByteArray rest(length - 8, '\0');
        if (!readExactly(client, rest.data(), size_t(rest.size())))
            return;
        // In a start-up packet the four bytes after the length are the protocol version, so
        // anything other than the SSL request code is taken as one.
        if (bigEndian(head + 4) != SslRequestCode) {
            // The start-up packet: names and values, each ending in a zero.
            const QList<QByteArray> fields = rest.split('\0');
            // Names sit at even indexes. The empty fields left by the closing zeros never match
            // "user".
            for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
                if (fields.at(i) == "user") {
                    const std::lock_guard<std::mutex> lock(mutex_);
                    logins_ << QString::fromUtf8(fields.at(i + 1));
                }
            break;
        }
        send(client, "N");
    }
    send(client, QByteArray("R") + int32(8) + int32(CleartextPassword));
    char type;
    char length[4];
    if (!readExactly(client, &type, 1) || !readExactly(client, length, 4) || type != 'p')
        return;
    const qint32 size = bigEndian(length);
    // The length counts itself and the password's closing zero, so 5 is the least.
    if (size < 5 || size > 10000)
        return;
    QByteArray password(size - 4, '\0');
    if (!readExactly(client, password.data(), size_t(password.size())))
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        passwords_ << QString::fromUtf8(password.constData()); // up to its closing zero
    }
    const QByteArray refusal = QByteArray("SFATAL") + '\0' + "C28P01" + '\0' + "Mpassword authentication failed" + '\0' + '\0';
    // The fields come to 47 bytes: 7 for the severity, 7 for the code, 32 for the message and 1
    // closing zero. So the length sent is 51.
    send(client, QByteArray("E") + int32(4 + refusal.size()) + refusal);
}

} // namespace qel::test
