#pragma once

// A start or login that met the set held by another session (a table in sole use, or a table or row
// in work not finished past the wait) says who holds it and offers to try again; the data is not in
// doubt, so no data warning and no reset is offered.

#include <QString>

namespace qel::core {

// Shows `refusal` (which names the holder) with the question; true when the user tries again, false
// when the program is to close.
bool TryHeldSetAgain(const QString& caption, const QString& refusal);

} // namespace qel::core
