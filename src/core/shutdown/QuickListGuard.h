#pragma once

#include <QString>

namespace qel::ui {
class Prompts;
}

namespace qel::core {

// The Quick List windows that pick from the people of the set ("Add names/categories",
// "List/Delete/Maintain names & categories", "Individual Name Utilities") need at least one person.
// Returns true when the window may open; otherwise tells the user why and returns false.
bool QuickListAllowed(long long individualsRecordCount, qel::ui::Prompts& prompts);

QString QuickListNoNamesMessage();

} // namespace qel::core
