#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qel::core {

// The login dialog: lives for the run and is shown modally whenever the connection to a data-file
// set asks for a user name and password, naming that set.
class TQELLoginForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TQELLoginForm)

public:
    explicit TQELLoginForm(QWidget* parent = nullptr);

    QString UserName() const;
    QString Password() const;

    // The first text line after a failed login; both lines as a later login shows them (after the
    // connection step, and from the start in the companion programs).
    void ShowInvalidLogin();
    void ShowLoginRequired();
    // Names the set the login is for (SetNaming.h); every showing does.
    void ShowSetInUse();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblDataSet = nullptr;
    QLineEdit* UserNameEdit = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qel::core
