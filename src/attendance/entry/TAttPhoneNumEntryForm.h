#pragma once

// "Mark Attendance by Phone Number": a lobby window where arriving people type the last four
// digits of their home phone on a keypad, tick their names among the household's members, and
// press one large button that marks them present for the date and event of attendance entry.
// Leaving it takes the logged-in user's password, so that visitors cannot reach the rest of the
// program. It is a window, not a lock of the computer.

#include "attendance/entry/PhoneLookup.h"
#include "platform/ui/ActivatedDialog.h"

#include <QList>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::attendance {

class PhoneKioskEntry;

class TAttPhoneNumEntryForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TAttPhoneNumEntryForm)

public:
    static inline const QString Caption = QStringLiteral("Mark Attendance by Phone Number");
    static constexpr const char* MessageCaption = "Important Information!";
    static constexpr const char* Need4DigitsText = "You must enter the last 4 digits\rof the phone number.";
    static constexpr const char* NoMatchText = "No names match this phone number.";
    static constexpr int PhoneDigits = 4;

    TAttPhoneNumEntryForm(PhoneKioskEntry& entry, qel::db::Connection& connection, QWidget* parent = nullptr);

    void FormShow() override;
    // The close box: allowed at once without a login, else only with the password.
    bool FormClose() override;

    // Asks for the exit password; true lets the kiosk close (replaceable by tests).
    std::function<bool()> AskExitPassword;

    void DigitClick(int digit);
    void BackspaceClick();
    void ClearClick();
    void FindClick();
    // A click anywhere on a name ticks or unticks it.
    void NamesListClick(int row);
    void MarkAttendanceButtonClick();

    const QList<PhoneMatch>& Matches() const { return matches_; }

    QLineEdit* pnEdit = nullptr;
    QListWidget* pnNamesList = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* BackspaceButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* MarkAttendanceButton = nullptr;
    QList<QPushButton*> DigitButtons; // "0" to "9" by digit

private:
    void buildWindow();
    void clearNames();
    int tickedCount() const;

    PhoneKioskEntry& entry_;
    qel::db::Connection& connection_;
    // The rows behind the list's items, in the same order.
    QList<PhoneMatch> matches_;
};

} // namespace qel::attendance
