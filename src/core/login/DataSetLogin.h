#pragma once

// The login of every program of the suite to the data-file set in use, run at start-up and at each
// connection with a prompt (Logout, File > Open, Log in, the idle logout): connects the program's
// one connection to the set in the program's mode (the lookup program's read-only in the engine
// itself), asks for a user name and password when the set requires a login (a refused one may be
// typed again), prepares the set, installs the group's rights on the connection and derives the
// flags and menu rights of ProgramState.h.
//
// A set on a server whose users log in with logins of their own is logged in to by the server
// itself, before anything of the set is opened; an administrator then works through the set's owner
// login. On any other server set only administrators log in: the server cannot keep a restricted
// group's rights until the set has changed over, which an administrator's login does. A typed
// password goes only to the server this workstation keeps for the set, over the channel it keeps;
// on a set with user logins the owner login's stored password goes only after an administrator's
// own login was accepted there, and a refused login sends nothing more. A user who logs in with a
// password an administrator gave chooses their own before anything of the set is opened, or the
// session ends (their login has no right of its group on the server until they have); one who
// logged in with the default password of a new set is asked to choose their own first thing.
// A set without login runs with every right: the program keeps no account or secret of its own. A
// set made by a newer program is refused; an older one is brought up to date where the program may
// write, and refused otherwise.
//
// On a local set each write of the session first asks whether its user is still in the users'
// dictionary with the group it works as (see DataSetUsers::writerCheck).

#include "core/login/LoginAttempts.h"
#include "core/login/LoginPrompt.h"
#include "core/login/MenuRights.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
namespace qel::db {
class Connection;
enum class OpenMode;
} // namespace qel::db

namespace qel::core {

class DataSetLogin {
public:
    enum class Result {
        Connected,
        NoDataSet,  // DataPath is empty: nothing to connect to
        EndProgram, // login cancelled or refused, or the set cannot be opened (the user was told)
        Busy,       // a login is already asking: nothing was done
    };

    // `caption` heads the login's messages.
    DataSetLogin(qel::db::Connection& connection, qel::db::OpenMode mode, QString caption);

    // `showInvalid` marks a refused login before it is asked again.
    void SetLoginPrompt(LoginPrompt prompt, std::function<void()> showInvalid = {});
    // The password of the default user of a new data-file set, as the build chose it.
    void SetDefaultAdminPassword(const QString& password) { defaultAdminPassword_ = password; }
    // Run once the set is there and the connection is closed, before anything of the set is opened.
    void SetBeforeOpening(std::function<void()> step) { beforeOpening_ = std::move(step); }

    // Sets LoginRequired, LoggedIn, UserGroup, AdminUser, SuperUser and ContribRights.
    Result LogIn();
    // Reads the set's login requirement into LoginRequired.
    void SeeIfLoginIsRequired();
    // Closes the connection (every table on it must be closed first).
    void Disconnect();

    bool LoginInProgress() const { return asking_; }
    const MenuRights& Rights() const { return rights_; }
    // The user name the connection was opened with; empty without a login.
    QString UserName() const { return userName_; }
    // The session works through the user's own login of a set on a server.
    bool OwnServerLogin() const { return ownServerLogin_; }

    // Right after a login with the default password of a new set: the password window (owned by
    // `owner`), which takes the password just typed as the current one and refuses it as the new
    // one. Nothing otherwise.
    void AskForOwnPassword(QWidget* owner) const;

private:
    Result login();
    // Changes a set on a server over to logins of the users' own at an administrator's login.
    void changeOver(const AcceptedLogin& admin);
    // The password window where the user logged in with a password an administrator gave; false:
    // cancelled.
    bool chooseGivenPassword(const AcceptedLogin& login);

    qel::db::Connection& connection_;
    qel::db::OpenMode mode_;
    QString caption_;
    LoginPrompt prompt_;
    std::function<void()> showInvalid_;
    std::function<void()> beforeOpening_;
    QString defaultAdminPassword_;
    MenuRights rights_;
    QString userName_;
    bool ownServerLogin_ = false;
    bool replacesDefaultPassword_ = false;
    bool asking_ = false;
};

} // namespace qel::core
