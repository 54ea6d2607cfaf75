#pragma once

// "Password required to exit...": the phone-number kiosk asks it before it lets anyone leave. The
// typed password is handed to a check (the logged-in user's stored hash); it is never kept.

#include <QDialog>

#include <chrono>
#include <functional>

class QLineEdit;
class QPushButton;

namespace qel::attendance {

class TExitPasswordForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TExitPasswordForm)

public:
    static inline const QString Caption = QStringLiteral("Password required to exit...");
    static constexpr const char* InvalidText = "Invalid Password! Try again!";

    using PasswordCheck = std::function<bool(const QString& typed)>;

    explicit TExitPasswordForm(PasswordCheck check, QWidget* parent = nullptr);

    // "Accept password": a match closes with OK. A wrong one waits a moment (so guesses are slow),
    // then asks: OK to try again with the box emptied, Cancel to give up and stay in the kiosk.
    void AcceptClick();

    // The wait after a wrong password (tests shorten it).
    std::chrono::milliseconds WrongPasswordPause{1500};

    QLineEdit* PWEdit = nullptr;
    QPushButton* AcceptButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void emptyAndFocus();

    PasswordCheck check_;
};

} // namespace qel::attendance
