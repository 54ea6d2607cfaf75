#pragma once

#include <QList>
#include <QString>

namespace qel::core {

// Which menus a user group gets.
enum class MenuSet { All, AttendanceOnly, ChristianLearningOnly, WorshipPlannerOnly };

// What the main window grants after connecting to a data-file set.
struct MenuRights {
    bool AdminUser = false;
    bool SuperUser = false;
    bool ContribRights = false;
    bool UserAdministration = false; // Preferences > User administration
    bool Logout = false;             // File > Logout
    bool StartupFunction = false;    // the workstation's start-up function is opened
    MenuSet Menus = MenuSet::All;
    // Restore data, Create new QEL file, Include other QEL file and Configuration update (with its
    // clears): they replace or rewire whole sets, so only administrators run them.
    bool SetWideCommands = false;
    // Backup data copies every table: only for groups whose rights reach every table.
    bool BackupData = false;

    friend bool operator==(const MenuRights&, const MenuRights&) = default;
};

// Which login a session of a set on a server works through: the set's own (a local set's too), or
// the user's own, whose group's rights the server keeps (see ServerLogin.h).
enum class SessionLogin { SetsOwn, UsersOwn };

// Rights from the group of the logged-in user. Without a login (the set needs none) every right is
// given and every menu, whatever group an earlier login left. A user's own login reads no table
// its group may not, the users' dictionary among them, so it makes no backup.
MenuRights DeriveMenuRights(bool loggedIn, const QString& userGroup, SessionLogin login = SessionLogin::SetsOwn);

// The items of the set-wide commands, and why a user without the right cannot use them.
struct SetWideItem {
    const char* item;
    bool MenuRights::*right;
    const char* whyNot;
};
const QList<SetWideItem>& SetWideItems();

} // namespace qel::core
