/*
 * Checks how a login's group becomes menu rights and how those rights reach the main menu.
 * DeriveMenuRights turns the login state and the group name into a MenuRights value.
 * ApplyMenuRights pushes that value onto a TQELMainMenu. The tests read the result back through
 * IsAllowed, the enabled state of actions and speed buttons, and their tooltips. Several tests
 * apply one set of rights after another on the same menu, so each application has to lift what the
 * previous one restricted, and an item also needs a launcher from SetLauncher before it is
 * enabled.
 */
#include "core/login/MenuRights.h"
#include "core/mainwindow/AppliedMenuRights.h"
#include "core/mainwindow/StartupFunction.h"
#include "core/mainwindow/TQELMainMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <vector>

using namespace qel::core;

namespace {

// One row of the rights table: the group passed to DeriveMenuRights, whether a login happened, and
// the whole MenuRights expected. The brace list must follow the field order given in the comment
// below.
struct RightsCase {
    const char* group;
    bool loggedIn;
    // AdminUser, SuperUser, ContribRights, UserAdministration, Logout, StartupFunction, Menus,
    // SetWideCommands, BackupData
    MenuRights expected;
};

} // namespace

// Group names are compared exactly, so a lowercase "administrative" gets the rights of an unknown
// group. Without a login the group is ignored, so the last three rows expect the same rights as
// the empty group.
TEST(MenuRightsTest, EveryGroupGetsItsRights)
{
    using M = MenuSet;
    const std::vector<RightsCase> cases = {
        {"", false, {true, false, true, true, false, true, M::All, true, true}},
        {"Administrative", true, {true, false, true, true, true, true, M::All, true, true}},
        {"ZzHead", true, {false, true, true, true, true, true, M::All, true, true}},
        {"Full Access", true, {false, false, true, false, true, true, M::All, false, true}},
        {"General Access", true, {false, false, true, false, true, true, M::All, false, false}},
        {"Read Only Full Access", true, {false, false, true, false, true, true, M::All, false, true}},
        {"Read Only General Access", true, {false, false, true, false, true, true, M::All, false, false}},
        {"Full Access without Contributions", true, {false, false, false, false, true, true, M::All, false, false}},
        {"General Access without Contributions", true, {false, false, false, false, true, true, M::All, false, false}},
        {"Read Only Full Access without Contributions", true, {false, false, false, false, true, true, M::All, false, false}},
        {"Read Only General Access without Contributions", true, {false, false, false, false, true, true, M::All, false, false}},
        {"Front Desk Full Access", true, {false, false, false, false, true, true, M::All, false, false}},
        {"Some Group Of Their Own", true, {false, false, false, false, true, true, M::All, false, false}},
        {"administrative", true, {false, false, false, false, true, true, M::All, false, false}}, // names compare exactly
        {"Attendance Only", true, {false, false, false, false, true, false, M::AttendanceOnly, false, false}},
        {"Christian Learning Only", true, {false, false, false, false, true, false, M::ChristianLearningOnly, false, false}},
        {"Worship Planner Only", true, {false, false, false, false, true, false, M::WorshipPlannerOnly, false, false}},
        // A set without login gives every menu, whatever group an earlier login left.
        {"Attendance Only", false, {true, false, true, true, false, true, M::All, true, true}},
        {"Worship Planner Only", false, {true, false, true, true, false, true, M::All, true, true}},
        {"Full Access without Contributions", false, {true, false, true, true, false, true, M::All, true, true}},
    };
    for (const auto& c : cases) {
        // One loop runs every row, so the trace is what tells a failed EXPECT which group and
        // login state it came from.
        SCOPED_TRACE(std::string(c.group) + (c.loggedIn ? " logged in" : " without login"));
        const MenuRights rights = DeriveMenuRights(c.loggedIn, QString::fromLatin1(c.group));
        // Fields are compared one by one so a failure names the field that differs. For example,
        // only BackupData separates "Full Access" from "General Access".
        EXPECT_EQ(rights.AdminUser, c.expected.AdminUser);
        EXPECT_EQ(rights.SuperUser, c.expected.SuperUser);
        EXPECT_EQ(rights.ContribRights, c.expected.ContribRights);
        EXPECT_EQ(rights.UserAdministration, c.expected.UserAdministration);
        EXPECT_EQ(rights.Logout, c.expected.Logout);
        EXPECT_EQ(rights.StartupFunction, c.expected.StartupFunction);
        EXPECT_EQ(rights.Menus, c.expected.Menus);
        EXPECT_EQ(rights.SetWideCommands, c.expected.SetWideCommands);
        EXPECT_EQ(rights.BackupData, c.expected.BackupData);
    }
}

namespace {

// Entries whose group rights the menu sets decide, with what each set grants them.
struct MenuSetCase {
    // Object name of the menu-bar entry, item or speed button that IsAllowed is asked about.
    const char* name;
    // Whether the entry is allowed under an M::All group. The other three flags belong to the
    // Attendance Only, Christian Learning Only and Worship Planner Only sets.
    bool all;
    bool attendance;
    bool learning;
    bool worship;
};

} // namespace

// Entries with every flag true, such as mFile, mHelp, sbOpenFile and sbViewConfig, stay allowed
// under every menu set.
TEST(MenuRightsTest, MenuSetsOnTheMenuBar)
{
    const std::vector<MenuSetCase> cases = {
        {"mFile", true, true, true, true},
        {"mHelp", true, true, true, true},
        {"mFind", true, false, false, false},
        {"mNames", true, false, false, false},
        {"mAttendance", true, true, false, false},
        {"mContributions", true, false, false, false},
        {"mClerk", true, false, false, false},
        {"mQuickList", true, false, false, false},
        {"mTools", true, false, true, true},
        {"mUtilities", true, false, false, false},
        {"mPreferences", true, false, false, false},
        {"tChristianLearning", true, true, true, false},
        {"tWorshipPlanner", true, true, false, true},
        {"tOfficeTerms", true, true, false, false},
        {"tDateMinder", true, true, false, false},
        {"tOrganizations", true, true, false, false},
        {"tSchedule", true, true, false, false},
        {"tSchoolInfo", true, true, false, false},
        {"tHotList", true, true, false, false},
        {"tInterestFile", true, true, true, true},
        {"tEvents", true, true, true, true},
        {"sbFind", true, false, false, false},
        {"sbEnterModify", true, false, false, false},
        {"sbPrintNames", true, false, false, false},
        {"sbClerkReport", true, false, false, false},
        {"sbDataFileUtils", true, false, false, false},
        {"sbHotList", true, false, false, false},
        {"sbSchedulePlaces", true, false, false, false},
        {"sbOpenFile", true, true, true, true},
        {"sbViewConfig", true, true, true, true},
        // Backup, Restore and Configuration update follow the set-wide rights (below).
        {"sbPasswords", true, true, true, true},
        {"sbInterestFile", true, true, true, true},
    };
    QMainWindow window;
    TQELMainMenu menu(&window);
    // Applies a logged-in group's rights, then compares IsAllowed for every entry with one column
    // of the table, chosen through a pointer to a MenuSetCase member. For example, Christian
    // Learning Only reads c.learning.
    const auto check = [&](const char* group, bool MenuSetCase::*granted) {
        ApplyMenuRights(menu, DeriveMenuRights(true, QString::fromLatin1(group)));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(group) + ": " + c.name);
            EXPECT_EQ(menu.IsAllowed(QString::fromLatin1(c.name)), c.*granted);
        }
    };
    // Each set is applied after another one, as a logout and a new login do.
    check("Christian Learning Only", &MenuSetCase::learning);
    // Coming right after Christian Learning Only, every entry must be allowed again, which holds
    // only if applying rights undoes the earlier set's restrictions.
    check("Administrative", &MenuSetCase::all);
    check("Attendance Only", &MenuSetCase::attendance);
    check("Worship Planner Only", &MenuSetCase::worship);
    check("Full Access", &MenuSetCase::all);
}

namespace {

// Every entry of the menu bar, sub-menus and their items alike.
QStringList allEntries(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        names << action->objectName();
        // Recursing through action->menu() collects items at any depth. Separators are skipped
        // because they are no entry to check.
        if (QMenu* sub = action->menu())
            names += allEntries(sub->actions());
    }
    return names;
}

} // namespace

// The two groups compared differ only in ContribRights; neither has backup, set-wide or
// user-administration rights. So exactly the contribution items should change between them.
TEST(MenuRightsTest, ContributionItemsFollowTheContributionRights)
{
    QMainWindow window;
    TQELMainMenu menu(&window);
    // The items of the Contributions menu, and the start-up choices that open one of them.
    QStringList items;
    // The Contributions items are copied before the start-up search, so that search matches only
    // against them and not against the start-up choices it appends.
    for (QAction* item : menu.Menu(QStringLiteral("mContributions"))->actions())
        if (!item->isSeparator())
            items << item->objectName();
    const QStringList contributionWindows = items;
    // A start-up choice counts when StartupFunctionItem, asked with contribution rights, names one
    // of those windows. The choice's data() holds the value passed in.
    for (QAction* choice : menu.Menu(QStringLiteral("pStartupFunction"))->actions())
        if (contributionWindows.contains(StartupFunctionItem(choice->data().toInt(), true)))
            items << choice->objectName();
    // Without at least one matching start-up choice, only the menu's own items would be covered,
    // so the test stops here.
    ASSERT_GT(items.size(), contributionWindows.size()); // the start-up choices were found

    // Applies the group's rights to the shared menu and snapshots IsAllowed for every named entry.
    // The second call changes the menu but not the first call's snapshot.
    const auto allowedWith = [&menu](const char* group) {
        ApplyMenuRights(menu, DeriveMenuRights(true, QString::fromLatin1(group)));
        QHash<QString, bool> allowed;
        for (const QString& name : allEntries(menu.MenuBar()->actions()))
            allowed.insert(name, menu.IsAllowed(name));
        return allowed;
    };
    // Two groups that differ in the contribution rights only.
    const auto without = allowedWith("General Access without Contributions");
    const auto with = allowedWith("General Access");
    // Both hashes hold the same keys because they come from the same menu. An entry is allowed
    // with contributions exactly when it is a contribution item or was already allowed without
    // them.
    for (auto it = with.cbegin(); it != with.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Contribution rights decide these and nothing else.
        EXPECT_EQ(it.value(), items.contains(it.key()) || without.value(it.key()));
        if (items.contains(it.key())) {
            EXPECT_FALSE(without.value(it.key()));
        }
    }
    // mContributions itself is not in items, so it stays allowed without contribution rights; only
    // what it holds is switched off.
    EXPECT_TRUE(without.value(QStringLiteral("mContributions")));
    // pUserAdmin follows UserAdministration, which General Access lacks, so contribution rights
    // alone do not allow it.
    EXPECT_FALSE(with.value(QStringLiteral("pUserAdmin")));
}

// Administrative allows tHotList, yet the item and its sbHotList button start disabled because no
// launcher is set.
TEST(MenuRightsTest, AnItemWithoutItsWindowStaysDisabled)
{
    QMainWindow window;
    TQELMainMenu menu(&window);
    ApplyMenuRights(menu, DeriveMenuRights(true, QStringLiteral("Administrative")));
    QAction* item = menu.Action(QStringLiteral("tHotList"));
    QAbstractButton* button = menu.SpeedButton(QStringLiteral("sbHotList"));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(button->isEnabled());

    int opened = 0;
    // SetLauncher enables the item and the button together, and both call the same launcher. That
    // is why one click and one trigger make two calls.
    menu.SetLauncher(QStringLiteral("tHotList"), [&] { ++opened; });
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    button->click();
    item->trigger();
    EXPECT_EQ(opened, 2);

    // The group's rights still switch it off.
    ApplyMenuRights(menu, DeriveMenuRights(true, QStringLiteral("Attendance Only")));
    // sbHotList is not allowed under Attendance Only, so its launcher does not keep it enabled.
    // mFile stays enabled and mTools does not, as the menu-set table gives for that set.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(menu.Action(QStringLiteral("mFile"))->isEnabled());
    EXPECT_FALSE(menu.Action(QStringLiteral("mTools"))->isEnabled());
}

// StartupFunctionItem maps a stored start-up value to the window it opens, and
// ShowStartupSelection checks the matching item of pStartupFunction.
TEST(MenuRightsTest, StartUpFunctionOpensAndChecksItsItem)
{
    struct Case {
        int value;
        bool contribRights;
        const char* opens;   // empty: nothing
        const char* checked; // empty: no item checked
    };
    // Without contribution rights, values 3 and 4 open nothing, yet their item is still checked:
    // the check shows the stored choice, not whether it can run. Values 11 and 15 neither open nor
    // check anything.
    const std::vector<Case> cases = {
        {0, true, "", "psNone"},
        {1, true, "nEnterModify", "psEnterModifyNames"},
        {3, true, "conEnterModify", "psContribEntry"},
        {3, false, "", "psContribEntry"},
        {4, false, "", "psContribStatements"},
        {6, false, "tInterestFile", "psInterestFile"},
        {11, true, "", ""},
        {13, true, "tWorshipPlanner", "psWorshipPlanner"},
        {14, true, "tDateMinder", "psDateMinder"},
        {15, true, "", ""},
    };
    QMainWindow window;
    TQELMainMenu menu(&window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StartupFunctionItem(c.value, c.contribRights), QString::fromLatin1(c.opens));
        menu.ShowStartupSelection(c.value);
        QStringList checked;
        for (QAction* item : menu.Menu(QStringLiteral("pStartupFunction"))->actions())
            if (item->isChecked())
                checked << item->objectName();
        // Joining with commas turns several checked items into one string, so the comparison also
        // fails when more than one item is checked.
        EXPECT_EQ(checked.join(','), QString::fromLatin1(c.checked));
    }
}

// A refused command must also carry a tooltip that mentions the group, and an allowed one must
// not.
TEST(MenuRightsTest, SetWideCommandsByGroup)
{
    // Restore, Create new, Include other, Configuration update, Backup: what each group may run.
    struct Case {
        const char* group;
        bool loggedIn;
        bool restore, create, include, configUpdate, backup;
    };
    const std::vector<Case> cases = {
        {"", false, true, true, true, true, true},
        {"Administrative", true, true, true, true, true, true},
        {"ZzHead", true, true, true, true, true, true},
        {"Full Access", true, false, false, false, false, true},
        {"Read Only Full Access", true, false, false, false, false, true},
        {"General Access", true, false, false, false, false, false},
        {"Read Only General Access", true, false, false, false, false, false},
        {"Full Access without Contributions", true, false, false, false, false, false},
        {"Front Desk Limited Access", true, false, false, false, false, false},
        {"Attendance Only", true, false, false, false, false, false},
        {"Worship Planner Only", true, false, false, false, false, false},
        {"Some Group Of Their Own", true, false, false, false, false, false},
        {"Read Only General Access", false, true, true, true, true, true}, // the set needs no login
    };
    // A menu item, its speed button if it has one, and the Case column that says whether the group
    // may run it.
    struct Command {
        const char* item;
        const char* button; // nullptr: no speed button
        bool Case::*allowed;
    };
    const Command commands[] = {
        {"fRestoreData", "sbRestore", &Case::restore},
        {"fCreateNewFile", nullptr, &Case::create},
        {"fIncludeOtherFile", nullptr, &Case::include},
        {"fConfigUpdate", "sbConfigUpdate", &Case::configUpdate},
        {"fBackupData", "sbBackup", &Case::backup},
    };
    QMainWindow window;
    TQELMainMenu menu(&window);
    // Launchers are set once, before any rights. An item without one stays disabled, and every
    // command would then read as refused.
    for (const Command& command : commands)
        menu.SetLauncher(QString::fromLatin1(command.item), [] {});
    for (const Case& c : cases) {
        // One menu receives every case in turn, so a command refused by one group must be enabled
        // again by the next group that allows it. The last row, coming after Some Group Of Their
        // Own, relies on this.
        ApplyMenuRights(menu, DeriveMenuRights(c.loggedIn, QString::fromLatin1(c.group)));
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(c.group) + (c.loggedIn ? "" : " without login") + ": " + command.item);
            // Reads the column named by the Command. For example, Case::backup is true for Full
            // Access and false for General Access.
            const bool allowed = c.*command.allowed;
            const QAction* action = menu.Action(QString::fromLatin1(command.item));
            EXPECT_EQ(action->isEnabled(), allowed);
            EXPECT_EQ(action->toolTip().contains(QStringLiteral("group")), !allowed) << "a refusal says why";
            if (command.button) {
                const QAbstractButton* button = menu.SpeedButton(QString::fromLatin1(command.button));
                EXPECT_EQ(button->isEnabled(), allowed);
                EXPECT_EQ(button->toolTip().contains(QStringLiteral("group")), !allowed);
            }
        }
    }
}
