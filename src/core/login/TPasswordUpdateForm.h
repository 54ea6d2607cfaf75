#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::core {

// The logged-in user changes his own password. The current password is typed (masked) and checked
// against the stored hash; it is never shown.
class TPasswordUpdateForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPasswordUpdateForm)

public:
    static inline const QString Caption = QStringLiteral("Update User Password");
    TPasswordUpdateForm(const QString& dictionaryPath, const QString& userName, QWidget* parent = nullptr);

    // "&Save new password": true when the window may close (saved, or a blank password declined).
    bool SaveNewPassword();

    // Shown right after a login with the default password of a new data file: says why, takes the
    // password just typed as the current one, and refuses the default password (or a blank one) as
    // the new password.
    void ReplaceDefaultPassword(const QString& defaultPassword);
    // The same right after a login with a password an administrator gave.
    void ReplaceGivenPassword(const QString& givenPassword);
    // The connection of the session whose user this is: where it went in with the user's own login,
    // it goes on with the password chosen, as every later connection of the session does.
    void SetSession(qel::db::Connection& session) { session_ = &session; }

    QLabel* DefaultPasswordNotice = nullptr;

    QLineEdit* CurrentEdit = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QLineEdit* ConfirmEdit = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void replacePassword(const QString& current, const QString& notice, const QString& refusal);

    QString replaced_;  // the password to be replaced, refused as the new one; empty: any will do
    QString refusal_;   // what is said when it is typed again
    QString dictionaryPath_;
    QString userName_;
    qel::db::Connection* session_ = nullptr;
};

} // namespace qel::core
