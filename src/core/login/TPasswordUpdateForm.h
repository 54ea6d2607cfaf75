#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The logged-in user changes his own password. The current password is typed (masked) and checked
// against the stored hash; it is never shown.
class TPasswordUpdateForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPasswordUpdateForm)

public:
    TPasswordUpdateForm(const QString& dictionaryPath, const QString& userName, QWidget* parent = nullptr);

    // "&Save new password": true when the window may close (saved, or a blank password declined).
    bool SaveNewPassword();

    QLineEdit* CurrentEdit = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QLineEdit* ConfirmEdit = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    QString dictionaryPath_;
    QString userName_;
};
