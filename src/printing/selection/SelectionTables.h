#pragma once

namespace qel::core {
class TDM;
}

namespace qel::printing {

// While the Print Names window is active, the detail tables of the row filters are open and free
// of their masters, so that the output routines can find any person's offices, talents,
// activities, User 1 and User 2 items, visits and attendance; the person table is no longer
// limited to one family.
void OpenSelectionTables(qel::core::TDM& dm);
// Closes them and links them to the person table again, as the records window expects.
void CloseSelectionTables(qel::core::TDM& dm);

} // namespace qel::printing
