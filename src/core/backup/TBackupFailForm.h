#pragma once

#include <QDialog>

namespace qel::core {

// Refuses a backup while another user works with the set.
class TBackupFailForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TBackupFailForm)

public:
    explicit TBackupFailForm(QWidget* parent = nullptr);
};

} // namespace qel::core
