/*
 * Turns the logged-in user's group and the session's login kind into the main window's rights. It
 * also lists the set-wide menu items, each with the right it needs and the text shown to a user
 * who lacks that right.
 */
#include "core/login/MenuRights.h"

#include "core/users/GroupRights.h"

namespace qel::core {

namespace {

// Group names must match exactly; any other group, including an empty one, gets every menu.
MenuSet menuSetOf(const QString& group)
{
    if (group == QLatin1String("Attendance Only"))
        return MenuSet::AttendanceOnly;
    if (group == QLatin1String("Christian Learning Only"))
        return MenuSet::ChristianLearningOnly;
    if (group == QLatin1String("Worship Planner Only"))
        return MenuSet::WorshipPlannerOnly;
    return MenuSet::All;
}

} // namespace

MenuRights DeriveMenuRights(bool loggedIn, const QString& userGroup, SessionLogin login)
{
    MenuRights rights;
    // Without a login no group applies: a group left from an earlier session grants nothing here.
    rights.Menus = loggedIn ? menuSetOf(userGroup) : MenuSet::All;
    // The workstation's start-up function is opened only for sessions that have every menu.
    rights.StartupFunction = rights.Menus == MenuSet::All;
    rights.Logout = loggedIn;
    // The group is looked up even without a login, but its values are then unused: each use below
    // depends on loggedIn being true.
    const GroupRights group = RightsOfGroup(userGroup);
    if (loggedIn) {
        rights.AdminUser = userGroup == QLatin1String("Administrative");
        rights.SuperUser = userGroup == QLatin1String("ZzHead");
        rights.ContribRights = group.contributions;
    } else {
        // Without a login, AdminUser and ContribRights are set, but SuperUser stays false. The
        // set-wide commands then follow from AdminUser alone.
        rights.AdminUser = true;
        rights.ContribRights = true;
    }
    rights.UserAdministration = rights.AdminUser || rights.SuperUser;
    rights.SetWideCommands = rights.AdminUser || rights.SuperUser;
    // Example: a logged-in group with contributions, comments and all modules may back up on the
    // set's own login, but the same group on its own server login may not. Without a login, only
    // the login kind decides.
    rights.BackupData = login == SessionLogin::SetsOwn
                        && (!loggedIn || (group.contributions && group.comments && group.scope == ModuleScope::AllModules));
    return rights;
}

const QList<SetWideItem>& SetWideItems()
{
    static const char* const AdministratorsOnly = "Only users of the \"Administrative\" group can use this.";
    // The list is built once, on the first call, and the returned reference stays valid while the
    // program runs.
    static const QList<SetWideItem> items = {
        {"fRestoreData", &MenuRights::SetWideCommands, AdministratorsOnly},
        {"fCreateNewFile", &MenuRights::SetWideCommands, AdministratorsOnly},
        {"fIncludeOtherFile", &MenuRights::SetWideCommands, AdministratorsOnly},
        {"fConfigUpdate", &MenuRights::SetWideCommands, AdministratorsOnly},
        {"fBackupData", &MenuRights::BackupData,
         "A backup copies every table: only users whose group may read every table can make one, and on a "
         "set whose users log in to the database server with logins of their own, only an administrator."},
    };
    return items;
}

} // namespace qel::core
