#pragma once

#include <QDialog>

class QLabel;

namespace qel::core {

struct ConfigurationRow;

// Shows the set in use: its configuration row (for a set on a server also the server, port and
// database its server file names), the connection's user and the user's group.
class TViewConfigForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TViewConfigForm)

public:
    TViewConfigForm(const ConfigurationRow& current, const QString& userName, QWidget* parent = nullptr);

    QLabel* lblDescription = nullptr;
    QLabel* lblDataPath = nullptr;
    QLabel* lblServerConnection = nullptr;
    // A set on a server only.
    QLabel* lblServer = nullptr;
    QLabel* lblPort = nullptr;
    QLabel* lblDatabase = nullptr;
    QLabel* lblUserName = nullptr;
    QLabel* lblGroup = nullptr;
};

} // namespace qel::core
