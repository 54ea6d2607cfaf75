#pragma once

#include <QDialog>

namespace qel::core {

// Tells that the new data file is ready and how the first login goes.
class TInstallInfoForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TInstallInfoForm)

public:
    // `defaultPassword` is the build's password of the default user "admin"; `onServer`: the set is
    // on a database server, whose login cannot be switched off.
    TInstallInfoForm(const QString& defaultPassword, bool onServer, QWidget* parent = nullptr);
};

} // namespace qel::core
