#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace qel::core {

// The main window's menu bar `QELMainMenu` and speed-button bar `SpeedPanel`, with every menu, item
// and button of the main window under its object name.
//
// Two things decide whether an entry can be used: whether the user's group may use it (set by the
// menu sets below, see IsAllowed), and, for items and buttons, whether a function is attached to it
// (SetLauncher). An item whose function is missing stays disabled whatever the group may do.
class TQELMainMenu : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(TQELMainMenu)

public:
    explicit TQELMainMenu(QMainWindow* window);

    QMenuBar* MenuBar() const { return menuBar_; }
    QWidget* SpeedPanel() const { return speedPanel_; }

    // Item or menu by object name; a menu's action is its entry in the bar or in its parent menu.
    QAction* Action(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QAbstractButton* SpeedButton(const QString& name) const;

    void SetAllowed(const QString& name, bool allowed);
    bool IsAllowed(const QString& name) const;
    // Allows or refuses an item and the speed buttons that run it; a refused one says why in its
    // tooltip.
    void SetItemAllowed(const QString& item, bool allowed, const QString& whyNot);

    // Attaches what an item (and the speed button that runs it) does.
    void SetLauncher(const QString& item, std::function<void()> launcher);
    bool HasLauncher(const QString& item) const { return launchers_.contains(item); }

    // The menu sets of the user groups.
    void EnableAllMenus();
    void SetMenusForAttendanceOnly();
    void SetMenusForChristianLearningOnly();
    void SetMenusForWorshipPlannerOnly();
    void EnableContrib();
    void DisableContrib();

    // Checks the start-up sub-menu item of `value`; none for a value without an item.
    void ShowStartupSelection(int value);

    // The help context F1 opens on an entry: its own, else that of the nearest menu holding it
    // that has one; 0 when none has.
    int HelpContext(const QString& name) const;

protected:
    // F1 in an open menu asks for the help of the highlighted entry.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(const QString& name);
    void setAll(const QStringList& names, bool allowed);
    void setMenusForOneModule(const QString& toolsItemKept);

    QMenuBar* menuBar_ = nullptr;
    QWidget* speedPanel_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAbstractButton*> buttons_;
    QHash<QString, QString> buttonItem_; // speed button -> item it runs
    QHash<QString, bool> allowed_;
    QHash<QString, QString> parent_;   // entry -> menu it sits in
    QHash<QString, int> helpContext_;
    QHash<QString, std::function<void()>> launchers_;
};

} // namespace qel::core
