#pragma once

// Who may replace the settings files of a set's data folder that all its users share
// (core/settings/SharedRecordSave.h): the groups that may change the pick lists (the files live
// beside them), and every user of a set that needs no login.

#include "core/settings/SharedRecordSave.h"

namespace qel::core {

// Whether the logged-in user may.
bool MayChangeSharedSettings();

// The data folder of the set in use, with the logged-in user's right to change its shared files.
SharedFolder SharedSettingsFolder();

} // namespace qel::core
