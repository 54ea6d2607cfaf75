#pragma once

// How the reports name the giver of a gift by its "Indiv ID Num" when no person on file stands
// behind it: a gift may name no giver at all (imported or earlier data), or a person since deleted.

#include <QString>

#include <optional>

namespace qel::contributions {

// The number, or "(no giver number)" for a gift that names no one.
QString GiverNumberText(const std::optional<qint32>& indivID);

// A giver no longer on file on a report's line: "(no giver number)", "12 (archived as Last, First)",
// or "12 (not on file)" when the archive keeps no name for the number.
QString NotOnFileGiverName(const std::optional<qint32>& indivID, const QString& archivedName = {});

} // namespace qel::contributions
