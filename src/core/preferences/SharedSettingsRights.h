#pragma once

// Who may change the shared settings of a data-file set (the shared preferences, the statement
// messages' siblings in the data folder): the groups that may change the pick lists, beside which
// they live, and every user of a set that needs no login.

#include <QString>

namespace qel::core {

bool MayChangeSharedSettings();

// What a user whose group may not is told.
QString SharedSettingsRefusal();

} // namespace qel::core
