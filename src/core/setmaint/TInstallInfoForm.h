#pragma once

#include <QDialog>

namespace qel::core {

// Tells that the new data file is ready and how the first login goes.
class TInstallInfoForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TInstallInfoForm)

public:
    // `defaultPassword` is the build's password of the default user "admin".
    explicit TInstallInfoForm(const QString& defaultPassword, QWidget* parent = nullptr);
};

} // namespace qel::core
