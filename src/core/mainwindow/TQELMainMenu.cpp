/*
 * Builds the menu bar and a speed-button tool bar from layout tables, and keeps per-name state for
 * every menu, item and button: whether it is allowed, its parent, its help context and its
 * launcher. A leaf item or button is enabled only while it is allowed and a launcher is attached
 * to the item it runs, while a menu needs only to be allowed. SetAllowed and SetLauncher both
 * recompute this through refresh, so they may be called in either order. The group methods switch
 * whole sets of names on or off, and pressing F1 on an open menu shows the help of the highlighted
 * entry or of its nearest ancestor that has one.
 */
#include "TQELMainMenu.h"

#include "MainMenuLayout.h"

#include "core/help/TUseHTMLHelp.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace qel::core {

namespace {

// Menus the group sets switch on and off; File and Help are never disabled.
const QStringList GroupMenus = {
    QStringLiteral("mFind"),      QStringLiteral("mNames"), QStringLiteral("mAttendance"),
    QStringLiteral("mContributions"), QStringLiteral("mClerk"), QStringLiteral("mQuickList"),
    QStringLiteral("mTools"),     QStringLiteral("mUtilities"), QStringLiteral("mPreferences"),
};

// Speed buttons that follow the group; the others are never disabled.
const QStringList GroupSpeedButtons = {
    QStringLiteral("sbFind"),        QStringLiteral("sbEnterModify"),   QStringLiteral("sbPrintNames"),
    QStringLiteral("sbClerkReport"), QStringLiteral("sbDataFileUtils"), QStringLiteral("sbHotList"),
    QStringLiteral("sbSchedulePlaces"),
};

// The Contributions items, along with the two speed-button items for contributions, which
// EnableContrib and DisableContrib switch as one set.
const QStringList ContributionItems = {
    QStringLiteral("conEnterModify"),     QStringLiteral("conStatements"),
    QStringLiteral("conGenSysReports"),   QStringLiteral("conAccountContrib"),
    QStringLiteral("conBreakdown"),       QStringLiteral("conDepositRegister"),
    QStringLiteral("conEnvNumbers"),      QStringLiteral("conPledgers"),
    QStringLiteral("conMultiYearPledges"), QStringLiteral("conDefineAccounts"),
    QStringLiteral("conUtilities"),       QStringLiteral("psContribEntry"),
    QStringLiteral("psContribStatements"),
};

// Tools items that a single-module group loses before its own item is given back.
const QStringList ModuleToolsItems = {
    QStringLiteral("tChristianLearning"), QStringLiteral("tOfficeTerms"), QStringLiteral("tDateMinder"),
    QStringLiteral("tOrganizations"),     QStringLiteral("tSchedule"),    QStringLiteral("tSchoolInfo"),
    QStringLiteral("tWorshipPlanner"),    QStringLiteral("tHotList"),
};

} // namespace

TQELMainMenu::TQELMainMenu(QMainWindow* window)
    : QObject(window)
{
    menuBar_ = window->menuBar();
    menuBar_->setObjectName(QStringLiteral("QELMainMenu"));

    // The layout must list each menu before the entries under it, because the parent is looked up
    // in menus_ when a child is added.
    for (const MainMenuEntry& e : MainMenuLayout()) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        QAction* action = nullptr;
        if (e.submenu) {
            QMenu* menu = e.parent ? menus_.value(QString::fromLatin1(e.parent))->addMenu(caption)
                                   : menuBar_->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus_.insert(name, menu);
            // Filters each menu's key presses so that F1 can be answered while the menu is open.
            menu->installEventFilter(this);
            action = menu->menuAction();
        } else {
            QMenu* parent = menus_.value(QString::fromLatin1(e.parent));
            action = parent->addAction(caption);
            action->setObjectName(name);
            if (e.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            // A startup value of 0 or more marks one of the startup-function choices: it becomes
            // checkable and carries its value, which wireMenu reads to attach its handler and
            // ShowStartupSelection compares.
            if (e.startupValue >= 0) {
                action->setCheckable(true);
                action->setData(e.startupValue);
            }
            // The launcher is looked up when the item is triggered, so one attached later still
            // runs; if no launcher is attached, nothing happens.
            connect(action, &QAction::triggered, this, [this, name] {
                if (const auto launcher = launchers_.value(name))
                    launcher();
            });
        }
        actions_.insert(name, action);
        // Every name starts out allowed; the group methods narrow this down later.
        allowed_.insert(name, true);
        if (e.parent)
            parent_.insert(name, QString::fromLatin1(e.parent));
        if (e.helpContext > 0)
            helpContext_.insert(name, e.helpContext);
    }
    for (const QString& name : {QStringLiteral("hXP"), QStringLiteral("hClassic")})
        actions_.value(name)->setCheckable(true);
    // Stays hidden until code outside this class shows it.
    actions_.value(QStringLiteral("tEvents"))->setVisible(false); // shown when the set has events

    // A tool bar folds the buttons that do not fit into its extension menu.
    auto* speedBar = new QToolBar(window);
    speedBar->setObjectName(QStringLiteral("SpeedPanel"));
    speedBar->setMovable(false);
    speedBar->setFloatable(false);
    speedBar->toggleViewAction()->setVisible(false);
    window->addToolBar(Qt::TopToolBarArea, speedBar);
    speedPanel_ = speedBar;
    for (const SpeedButtonEntry& b : SpeedButtonLayout()) {
        const QString name = QString::fromLatin1(b.name);
        const QString item = QString::fromLatin1(b.item);
        auto* button = new QToolButton(speedBar);
        button->setObjectName(name);
        button->setText(QString::fromUtf8(b.hint));
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setAutoRaise(true);
        // A button runs the launcher of the menu item it names, not one stored under its own name.
        connect(button, &QToolButton::clicked, this, [this, item] {
            if (const auto launcher = launchers_.value(item))
                launcher();
        });
        speedBar->addWidget(button);
        buttons_.insert(name, button);
        buttonItem_.insert(name, item);
        allowed_.insert(name, true);
    }

    // The first refresh disables every item and button whose item has no launcher yet, until
    // SetLauncher attaches one.
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        refresh(it.key());
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        refresh(it.key());
}

QAction* TQELMainMenu::Action(const QString& name) const
{
    return actions_.value(name);
}

QMenu* TQELMainMenu::Menu(const QString& name) const
{
    return menus_.value(name);
}

QAbstractButton* TQELMainMenu::SpeedButton(const QString& name) const
{
    return buttons_.value(name);
}

void TQELMainMenu::SetAllowed(const QString& name, bool allowed)
{
    // The name may be a menu, an item or a button, but it must be one built by the constructor.
    Q_ASSERT(allowed_.contains(name));
    allowed_[name] = allowed;
    refresh(name);
}

void TQELMainMenu::SetItemAllowed(const QString& item, bool allowed, const QString& whyNot)
{
    // Besides the flag, the reason is shown as a tooltip, both on the item and on every button
    // that runs it. For example, a button with hint H gets the tooltip "H: " followed by whyNot;
    // allowing it again puts back plain H.
    SetAllowed(item, allowed);
    QAction* action = actions_.value(item);
    action->setToolTip(allowed ? QString() : whyNot);
    if (QMenu* menu = menus_.value(parent_.value(item)))
        menu->setToolTipsVisible(true);
    for (auto it = buttonItem_.cbegin(); it != buttonItem_.cend(); ++it) {
        if (it.value() != item)
            continue;
        SetAllowed(it.key(), allowed);
        QAbstractButton* button = buttons_.value(it.key());
        button->setToolTip(allowed ? button->text() : button->text() + QStringLiteral(": ") + whyNot);
    }
}

bool TQELMainMenu::IsAllowed(const QString& name) const
{
    // A name that is not known counts as not allowed.
    return allowed_.value(name, false);
}

void TQELMainMenu::SetLauncher(const QString& item, std::function<void()> launcher)
{
    // Only leaf items take launchers; the buttons that run the item are refreshed too.
    Q_ASSERT(actions_.contains(item) && !menus_.contains(item));
    launchers_.insert(item, std::move(launcher));
    refresh(item);
    for (auto it = buttonItem_.cbegin(); it != buttonItem_.cend(); ++it)
        if (it.value() == item)
            refresh(it.key());
}

void TQELMainMenu::refresh(const QString& name)
{
    const bool allowed = allowed_.value(name, false);
    if (QAbstractButton* button = buttons_.value(name)) {
        // A button is judged by its own allowed flag together with its item's launcher, not by the
        // item's allowed flag.
        button->setEnabled(allowed && HasLauncher(buttonItem_.value(name)));
        return;
    }
    QAction* action = actions_.value(name);
    action->setEnabled(allowed && (menus_.contains(name) || HasLauncher(name)));
}

void TQELMainMenu::setAll(const QStringList& names, bool allowed)
{
    for (const QString& name : names)
        SetAllowed(name, allowed);
}

// Every Tools item is also allowed again, which undoes setMenusForOneModule; the Contributions
// items are left as they are.
void TQELMainMenu::EnableAllMenus()
{
    setAll(GroupMenus, true);
    for (const MainMenuEntry& e : MainMenuLayout())
        if (e.parent && qstrcmp(e.parent, "mTools") == 0)
            SetAllowed(QString::fromLatin1(e.name), true);
    setAll(GroupSpeedButtons, true);
}

void TQELMainMenu::SetMenusForAttendanceOnly()
{
    // File and Help are not in GroupMenus, so they stay on, and only Attendance remains besides
    // them.
    QStringList menus = GroupMenus;
    menus.removeOne(QStringLiteral("mAttendance"));
    setAll(menus, false);
    setAll(GroupSpeedButtons, false);
}

void TQELMainMenu::setMenusForOneModule(const QString& toolsItemKept)
{
    QStringList menus = GroupMenus;
    menus.removeOne(QStringLiteral("mTools"));
    setAll(menus, false);
    // Tools itself stays enabled but loses its module items. The kept item is one of them, so it
    // must be allowed again after this line; reversing the two steps would leave it off.
    setAll(ModuleToolsItems, false);
    SetAllowed(toolsItemKept, true);
    setAll(GroupSpeedButtons, false);
}

void TQELMainMenu::SetMenusForChristianLearningOnly()
{
    setMenusForOneModule(QStringLiteral("tChristianLearning"));
}

void TQELMainMenu::SetMenusForWorshipPlannerOnly()
{
    setMenusForOneModule(QStringLiteral("tWorshipPlanner"));
}

void TQELMainMenu::EnableContrib()
{
    setAll(ContributionItems, true);
}

void TQELMainMenu::DisableContrib()
{
    setAll(ContributionItems, false);
}

void TQELMainMenu::ShowStartupSelection(int value)
{
    // Only the item whose value matches is checked; if no item matches, none is.
    for (QAction* item : menus_.value(QStringLiteral("pStartupFunction"))->actions())
        item->setChecked(item->data().toInt() == value);
}

int TQELMainMenu::HelpContext(const QString& name) const
{
    // Walks up the parent chain until an entry with a context is found. For example, an item
    // without a context under a menu with context 5 gives 5. A top-level entry has no parent, so
    // the empty string ends the walk, and 0 is returned.
    for (QString entry = name; !entry.isEmpty(); entry = parent_.value(entry))
        if (const int context = helpContext_.value(entry); context > 0)
            return context;
    return 0;
}

bool TQELMainMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Keys other than F1 pass through to the normal handling.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
        return QObject::eventFilter(watched, event);
    const auto* menu = qobject_cast<QMenu*>(watched);
    const QAction* highlighted = menu ? menu->activeAction() : nullptr;
    const int context = HelpContext(highlighted ? highlighted->objectName() : watched->objectName());
    if (context > 0)
        ShowHelpContext(context);
    // F1 is consumed even when no help context is found.
    return true;
}

} // namespace qel::core
