/*
 * Checks the main window's menu and speed buttons through TQELMainMenu, each test on a fresh
 * QMainWindow so no enabling or launcher carries over. A recursive walk of the menu bar gives the
 * leaf items, and the tests check them by name. They cover names and captions, unique shortcuts,
 * and enabling under each menu set with launchers on half the items. They also cover the reason a
 * refused item shows, what each speed button's hint says and runs, and which help page F1 opens
 * from an open menu.
 */
#include "core/mainwindow/TQELMainMenu.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/mainwindow/MainMenuLayout.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include <gtest/gtest.h>

using namespace qel::core;

namespace {

// Every item of the menu bar (not the sub-menus' own entries), found by walking the bar.
QList<QAction*> itemsOf(const QList<QAction*>& actions)
{
    QList<QAction*> items;
    // Separators are skipped, and an action that carries a sub-menu is replaced by that sub-menu's
    // own leaves at any depth, so menu headings such as File never appear in the list.
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        if (QMenu* sub = action->menu())
            items += itemsOf(sub->actions());
        else
            items << action;
    }
    return items;
}

QList<QAction*> allItems(const TQELMainMenu& menu)
{
    // The walk starts at the bar's top-level actions, so the list holds exactly the items a user
    // can pick.
    return itemsOf(menu.MenuBar()->actions());
}

} // namespace

TEST(MainMenuTest, EveryItemIsNamedCaptionedAndNoShortcutIsTakenTwice)
{
    QMainWindow window;
    TQELMainMenu menu(&window);
    // The list must not be empty, or every check below would pass on nothing.
    const QList<QAction*> items = allItems(menu);
    ASSERT_FALSE(items.isEmpty());
    // A window's shortcuts work from every menu at once: one key, one item.
    QHash<QKeySequence, QString> owner;
    for (QAction* item : items) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_FALSE(item->objectName().isEmpty());
        EXPECT_FALSE(item->text().isEmpty());
        // Looking each item up again by its object name must give back the same action, which is
        // the lookup launchers, rights and speed buttons all go through.
        EXPECT_EQ(menu.Action(item->objectName()), item);
        if (item->shortcut().isEmpty())
            continue;
        // The first item to claim a key is kept in owner, so a second claimant fails and the
        // message names the item that already holds it.
        EXPECT_FALSE(owner.contains(item->shortcut())) << "also on " << owner.value(item->shortcut()).toStdString();
        owner.insert(item->shortcut(), item->objectName());
    }
    // Every speed button runs an item of the menu.
    for (const SpeedButtonEntry& b : SpeedButtonLayout())
        EXPECT_NE(menu.Action(QString::fromLatin1(b.item)), nullptr) << b.name;
}

TEST(MainMenuTest, AnItemIsUsableOnlyWithALauncherAndARefusedOneSaysWhy)
{
    using MenuSet = void (TQELMainMenu::*)();
    // Each menu set gets its own window and menu, so one set's hiding or disabling cannot leak
    // into the next; the set runs after half the items get launchers, so it must respect them.
    for (MenuSet set : {&TQELMainMenu::EnableAllMenus, &TQELMainMenu::SetMenusForAttendanceOnly,
                        &TQELMainMenu::SetMenusForChristianLearningOnly,
                        &TQELMainMenu::SetMenusForWorshipPlannerOnly, &TQELMainMenu::DisableContrib}) {
        QMainWindow window;
        TQELMainMenu menu(&window);
        const QList<QAction*> items = allItems(menu);
        // Half of the items are built: the others must not look usable.
        for (int i = 0; i < items.size(); i += 2)
            menu.SetLauncher(items[i]->objectName(), [] {});
        (menu.*set)();
        // An item is enabled exactly when it has a launcher and is allowed: with items 0, 1, 2, 3
        // only 0 and 2 have launchers, so 1 and 3 must stay disabled whatever the set allows.
        for (QAction* item : items) {
            if (!item->isVisible())
                continue; // a hidden item is disabled as well (Events without events)
            const QString name = item->objectName();
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(item->isEnabled(), menu.HasLauncher(name) && menu.IsAllowed(name));
        }
        // A speed button follows its item's launcher but the rights of its own button name, so
        // IsAllowed must answer for button names as well as item names.
        for (const SpeedButtonEntry& b : SpeedButtonLayout()) {
            const QString item = QString::fromLatin1(b.item);
            EXPECT_EQ(menu.SpeedButton(QString::fromLatin1(b.name))->isEnabled(),
                      menu.HasLauncher(item) && menu.IsAllowed(QString::fromLatin1(b.name)))
                << b.name;
        }
    }

    // An item the user's rights refuse tells why, in the menu and on its speed button.
    QMainWindow window;
    TQELMainMenu menu(&window);
    // The item has a launcher, so only the refusal keeps it disabled; the reason replaces the menu
    // item's tooltip.
    menu.SetLauncher(QStringLiteral("fBackupData"), [] {});
    menu.SetItemAllowed(QStringLiteral("fBackupData"), false, QStringLiteral("Only a supervisor may back up."));
    EXPECT_FALSE(menu.Action(QStringLiteral("fBackupData"))->isEnabled());
    EXPECT_EQ(menu.Action(QStringLiteral("fBackupData"))->toolTip(), "Only a supervisor may back up.");
    EXPECT_FALSE(menu.SpeedButton(QStringLiteral("sbBackup"))->isEnabled());
    // The button's tooltip only has to end with the reason, leaving room for its own hint before
    // it.
    EXPECT_TRUE(menu.SpeedButton(QStringLiteral("sbBackup"))->toolTip().endsWith("Only a supervisor may back up."));
}

TEST(MainMenuTest, EverySpeedButtonShowsItsHintAndRunsItsItem)
{
    QMainWindow window;
    TQELMainMenu menu(&window);
    QString ran;
    // Each launcher writes its own item name, captured by value, so a button wired to the wrong
    // item leaves a different name in ran.
    for (const SpeedButtonEntry& b : SpeedButtonLayout())
        menu.SetLauncher(QString::fromLatin1(b.item), [&ran, item = b.item] { ran = QString::fromLatin1(item); });
    for (const SpeedButtonEntry& b : SpeedButtonLayout()) {
        SCOPED_TRACE(b.name);
        QAbstractButton* button = menu.SpeedButton(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(QString::fromUtf8(b.hint).isEmpty());
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
        // Cleared before each click, so a button that runs nothing leaves ran empty instead of the
        // previous button's item.
        ran.clear();
        button->click();
        EXPECT_EQ(ran, QString::fromLatin1(b.item));
    }
}

TEST(MainMenuTest, F1InAnOpenMenuOpensTheHighlightedItemsHelp)
{
    QMainWindow window;
    TQELMainMenu menu(&window);
    for (const char* item : {"fRestoreData", "fExit", "nEnterModify"})
        menu.SetLauncher(QString::fromLatin1(item), [] {}); // only usable items can be highlighted
    // The help pages the menu asks for are installed beside the help file.
    qel::test::TempFolder installed;
    // The pages are created empty beside the help file's folder, since the replaced opener below
    // only records the URL's file name.
    QDir(installed.path()).mkpath(QStringLiteral("QEL2009"));
    for (const char* page : {"5.html", "2.html"})
        QFile(installed.file(QStringLiteral("QEL2009/") + QLatin1String(page))).open(QIODevice::WriteOnly);
    HTMLHelp().SetHelpFile(installed.file(QStringLiteral("QEL2009.chm")));
    QStringList opened;
    HTMLHelp().SetOpener([&](const QUrl& url) {
        opened << url.fileName();
        return true;
    });
    // Pops the menu up, highlights the item as the mouse would, and sends a real F1 press to the
    // menu itself; hiding it afterwards lets the next call pop a menu up afresh.
    const auto pressF1 = [&menu](QMenu* m, const QString& highlighted) {
        m->popup(QPoint(0, 0));
        m->setActiveAction(menu.Action(highlighted));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &press);
        m->hide();
    };
    QMenu* file = menu.Menu(QStringLiteral("mFile"));
    pressF1(file, QStringLiteral("fRestoreData"));
    pressF1(file, QStringLiteral("fExit")); // no context of its own: the menu's
    pressF1(menu.Menu(QStringLiteral("mNames")), QStringLiteral("nEnterModify")); // none anywhere: nothing
    // Three presses but two pages, in press order: the item with no context anywhere adds nothing.
    EXPECT_EQ(opened, QStringList({QStringLiteral("5.html"), QStringLiteral("2.html")}));
}
