#pragma once

// The connection step of the companion programs, run at start-up, by Log in and by the idle logout:
// connects the program's one connection to the dictionary of DataPath in the program's mode (the
// lookup program read-only in the engine itself), asks for a user name and password when the set
// requires a login (a refused one may be typed again, as in the main program), installs the
// group's rights on the connection and derives the flags AdminUser and SuperUser. A set without login runs with the rights the main program gives
// it: no administrator account or secret is kept by the program. A set made by a newer program is
// refused; an older one is brought up to date where the program may write, and refused otherwise.

#include "core/login/LoginPrompt.h"
#include "core/mainwindow/MenuRights.h"
#include "platform/db/Connection.h"

#include <QString>

#include <functional>
#include <optional>

namespace qel::companions {

class CompanionLogin {
public:
    static inline const QString Caption = QStringLiteral("QEL Login");
    enum class Result {
        Connected,
        NoDataSet,  // DataPath is empty: nothing to connect to
        EndProgram, // login cancelled or wrong, or the set cannot be opened (the user was told)
        Busy,       // a login is already asking: nothing was done
    };

    CompanionLogin(qel::db::Connection& connection, qel::db::OpenMode mode);

    // `showInvalid` marks a refused login before it is asked again.
    void SetLoginPrompt(qel::core::LoginPrompt prompt, std::function<void()> showInvalid = {})
    {
        prompt_ = std::move(prompt);
        showInvalid_ = std::move(showInvalid);
    }

    // Sets LoginRequired, LoggedIn, UserGroup, AdminUser and SuperUser (ProgramState.h).
    Result SetDataPath();
    // Reads the set's login requirement into LoginRequired.
    void SeeIfLoginIsRequired();
    // Closes the connection (every table on it must be closed first).
    void Disconnect();

    bool LoginInProgress() const { return asking_; }
    const qel::core::MenuRights& Rights() const { return rights_; }
    // The user name the connection was opened with; empty without a login.
    QString UserName() const { return userName_; }

private:
    // Why the set cannot be used by this program, after bringing an older set up to date where
    // the program may write; nothing when it can be used.
    std::optional<QString> setRefusal();

    qel::db::Connection& connection_;
    qel::db::OpenMode mode_;
    qel::core::LoginPrompt prompt_;
    std::function<void()> showInvalid_;
    qel::core::MenuRights rights_;
    QString userName_;
    bool asking_ = false;
};

} // namespace qel::companions
