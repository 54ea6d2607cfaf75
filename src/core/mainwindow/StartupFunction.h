#pragma once

#include <QString>

namespace qel::core {

// The menu item that start-up function `value` opens; empty for 0, for values without a function,
// and for the contributions functions (3, 4) without contribution rights.
QString StartupFunctionItem(int value, bool contribRights);

} // namespace qel::core
