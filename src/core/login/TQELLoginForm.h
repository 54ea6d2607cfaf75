#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qel::core {

// The login dialog: lives for the run and is shown modally whenever the connection to a data-file
// set asks for a user name and password.
class TQELLoginForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TQELLoginForm)

public:
    explicit TQELLoginForm(QWidget* parent = nullptr);

    QString UserName() const;
    QString Password() const;

    // The first text line after a failed login, and back to normal after the connection step.
    void ShowInvalidLogin();
    void ShowLoginRequired();
    // The two lines of the companion programs' login.
    void ShowCompanionLines();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* UserNameEdit = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qel::core
