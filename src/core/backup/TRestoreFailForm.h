#pragma once

#include <QDialog>

namespace qel::core {

// Refuses a restore while another user works with the set.
class TRestoreFailForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TRestoreFailForm)

public:
    explicit TRestoreFailForm(QWidget* parent = nullptr);
};

} // namespace qel::core
