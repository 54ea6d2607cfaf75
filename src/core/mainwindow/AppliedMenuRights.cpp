/*
 * Puts a MenuRights value onto the main menu. Every menu is enabled first; then the
 * administration, logout and set-wide items are allowed or refused, the contributions functions
 * are switched on or off, and a restricted group's menu set is applied last.
 */
#include "core/mainwindow/AppliedMenuRights.h"

#include "core/mainwindow/TQELMainMenu.h"

namespace qel::core {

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
    // MenuSet::All needs no call of its own here: the menus enabled at the top stay as they are.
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
