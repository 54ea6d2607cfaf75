#pragma once

#include <QString>

namespace qel::core {

// Outcome of loading or saving a settings record. `ok` is false when a file could not be read or
// written; `message`, when not empty, is ready to show to the user (also for a damaged file that
// was replaced by the defaults, which still counts as ok).
struct SettingsResult {
    bool ok = true;
    QString message;
    explicit operator bool() const { return ok; }
};

} // namespace qel::core
