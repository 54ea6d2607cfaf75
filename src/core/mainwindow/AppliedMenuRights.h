#pragma once

// The menus of the main window as the rights of the user logged in grant them.

#include "core/login/MenuRights.h"

namespace qel::core {

class TQELMainMenu;

// Applies the menu sets and the administration and logout items to the menu bar.
void ApplyMenuRights(TQELMainMenu& menu, const MenuRights& rights);

} // namespace qel::core
