#pragma once

#include <QDialog>

// Refuses a restore while another user works with the set.
class TRestoreFailForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TRestoreFailForm)

public:
    explicit TRestoreFailForm(QWidget* parent = nullptr);
};
