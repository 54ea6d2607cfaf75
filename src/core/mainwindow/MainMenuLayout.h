#pragma once

#include <QList>

namespace qel::core {

// One menu, sub-menu, item or speed button of the main window, in the order they appear.
struct MainMenuEntry {
    const char* parent;      // object name of the menu it sits in; nullptr for a menu of the bar
    const char* name;        // object name
    const char* caption;
    const char* shortcut;    // nullptr: none
    bool submenu = false;
    int startupValue = -1;   // items of the start-up function sub-menu: the value they store
    int helpContext = 0;     // F1 on the entry; 0: that of the menu it sits in
};

// A speed button and the menu item whose function it runs.
struct SpeedButtonEntry {
    const char* name;
    const char* hint;
    const char* item;
};

const QList<MainMenuEntry>& MainMenuLayout();
const QList<SpeedButtonEntry>& SpeedButtonLayout();

} // namespace qel::core
