#pragma once

namespace qel::core {

// Loads the settings records of the set in use: TPreferences from DataPath, TLocalPreferences from
// SystemDir.
void LoadSetSettings();

} // namespace qel::core
