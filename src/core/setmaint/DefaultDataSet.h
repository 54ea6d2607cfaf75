#pragma once

namespace qel::core {

class TConfigurationTable;

// Makes the set of configuration row `configIdNum` the default: its "File Rank" becomes 1 and every
// other row's 2, each posted at once. The cursor ends on the chosen row, first in "File Rank Order".
// Throws qel::db::Error when a row cannot be written.
void MakeDefaultDataSet(TConfigurationTable& table, int configIdNum);

} // namespace qel::core
