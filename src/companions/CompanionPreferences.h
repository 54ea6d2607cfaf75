#pragma once

// The companion programs' preferences window: the shared preferences window in its companion form,
// for the groups that may change the set's shared settings.

class QWidget;

namespace qel::companions {

// The page of the return addresses.
inline constexpr int ReturnAddressPageTag = 7;

// Shows the window on page `tag`; a group that may not change shared settings is told so.
void OpenCompanionPreferences(QWidget* owner, int tag);

} // namespace qel::companions
