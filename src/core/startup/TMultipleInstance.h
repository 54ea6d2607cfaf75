#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace qel::core {

// Keeps the main program to one running copy per user. The running copy listens on a local socket of
// the block's name; a new copy that reaches it asks it to raise its window and ends. A socket left
// behind by a crashed copy answers nobody and is taken over.
class TMultipleInstance : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(TMultipleInstance)

public:
    static inline const QString InstanceName = QStringLiteral("TolvaneQELProgram");

    explicit TMultipleInstance(QObject* parent = nullptr);

    // True when a running copy took the request to come to the front; this copy should then end.
    static bool ActivatePreviousInstance(const QString& name);

    // Makes this copy the running one: listens under the name, taking over a stale socket. False
    // when another copy holds the name after all (two started at once) or the socket cannot be made.
    bool StoreInstanceHandle(const QString& name);

signals:
    // Another copy asked the running one to show its window.
    void activationRequested();

private:
    void acceptConnections();

    QLocalServer server_;
};

} // namespace qel::core
