#pragma once

// A stand-in for a database server that someone put in a set's server file to collect passwords:
// it listens on a local port of its own, answers a client as a server that wants the password in
// the clear, and records every connection, every login named in a start-up packet and every
// password that reaches it. It never lets a client in.

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

namespace qel::test {

class StandInServer {
public:
    StandInServer();
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // 0 when no port could be had.
    int port() const { return port_; }
    int connections() const { return connections_; }
    QStringList passwords() const;
    // The login ("user") of each start-up packet, in the order they came.
    QStringList logins() const;

private:
    void serve();
    void answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    QStringList passwords_;
    QStringList logins_;
    std::thread thread_;
};

} // namespace qel::test
