#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace qel::printing {

// How a set-up dialog saves the print-parameter record: the print-names window copies its own
// controls into the record and writes the default file. The message when that failed.
using SaveParms = std::function<std::optional<QString>()>;

// Runs `save` and shows its failure under `caption`; true when the record was written.
bool SaveParmsShowingErrors(const SaveParms& save, const QString& caption);

} // namespace qel::printing
