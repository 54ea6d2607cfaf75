/*
 * Works out what the main menu grants from three inputs: whether a user is logged in, the user's
 * group name and the kind of session login. The result is then applied to the menu bar. Group
 * names are compared as exact strings, and a name not listed here falls to the full menus.
 * SetWideItems ties each set-wide menu item to the rights field that allows it and to the reason
 * shown when it is refused, and ApplyMenuRights walks that table.
 */
#include "MenuRights.h"

#include "TQELMainMenu.h"

#include "core/users/GroupRights.h"

#include <QStringList>

namespace qel::core {

namespace {

// Groups whose users may use the contributions functions; membership is an exact, case-sensitive
// match on the group name.
const QStringList GroupsWithContributions = {
    QStringLiteral("ZzHead"),
    QStringLiteral("Administrative"),
    QStringLiteral("Full Access"),
    QStringLiteral("General Access"),
    QStringLiteral("Read Only Full Access"),
    QStringLiteral("Read Only General Access"),
};

// Only these three group names restrict the menus; any other name, an empty one included, gets
// MenuSet::All.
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
    // The start-up function opens only with the full menus, so a user of "Attendance Only", for
    // example, gets none.
    rights.StartupFunction = rights.Menus == MenuSet::All;
    rights.Logout = loggedIn;
    if (loggedIn) {
        rights.AdminUser = userGroup == QLatin1String("Administrative");
        rights.SuperUser = userGroup == QLatin1String("ZzHead");
        rights.ContribRights = GroupsWithContributions.contains(userGroup);
    } else {
        // Without a login the user counts as an administrator with contribution rights, so user
        // administration and the set-wide commands are open as well.
        rights.AdminUser = true;
        rights.ContribRights = true;
    }
    rights.UserAdministration = rights.AdminUser || rights.SuperUser;
    rights.SetWideCommands = rights.AdminUser || rights.SuperUser;
    const GroupRights group = RightsOfGroup(userGroup);
    // A backup needs the set's own login. With no user logged in it is then allowed, and with a
    // user only when the group's rights cover contributions, comments and all modules. A session
    // on any other kind of login may never back up, whatever the group.
    rights.BackupData = login == SessionLogin::SetsOwn
                        && (!loggedIn || (group.contributions && group.comments && group.scope == ModuleScope::AllModules));
    return rights;
}

const QList<SetWideItem>& SetWideItems()
{
    static const char* const AdministratorsOnly = "Only users of the \"Administrative\" group can use this.";
    // Built once on the first call. Each item is the object name of a menu action, and its right
    // is a pointer to a bool member, read from whichever MenuRights ApplyMenuRights is given.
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

void ApplyMenuRights(TQELMainMenu& menu, const MenuRights& rights)
{
    menu.EnableAllMenus();
    menu.SetAllowed(QStringLiteral("pUserAdmin"), rights.UserAdministration);
    menu.SetAllowed(QStringLiteral("fLogOut"), rights.Logout);
    for (const SetWideItem& entry : SetWideItems())
        menu.SetItemAllowed(QString::fromLatin1(entry.item), rights.*entry.right, QString::fromUtf8(entry.whyNot));
    if (rights.ContribRights)
        menu.EnableContrib();
    else
        menu.DisableContrib();
    switch (rights.Menus) {
    case MenuSet::All:
        break;
    case MenuSet::AttendanceOnly:
        menu.SetMenusForAttendanceOnly();
        break;
    case MenuSet::ChristianLearningOnly:
        menu.SetMenusForChristianLearningOnly();
        break;
    case MenuSet::WorshipPlannerOnly:
        menu.SetMenusForWorshipPlannerOnly();
        break;
    }
}

} // namespace qel::core
