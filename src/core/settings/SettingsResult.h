#pragma once

#include <QString>

namespace qel::core {

// Outcome of loading or saving a settings record. `ok` is false when a file could not be read or
// written; `message`, when not empty, is ready to show to the user (also for a damaged file that
// was replaced by the defaults, which still counts as ok). A save of a shared record that kept the
// stored value of fields another workstation changed since they were shown is `refused`: not ok,
// its other changes saved, the record holding what is stored, and `message` naming those fields.
struct SettingsResult {
    bool ok = true;
    QString message;
    bool refused = false;
    explicit operator bool() const { return ok; }
};

} // namespace qel::core
