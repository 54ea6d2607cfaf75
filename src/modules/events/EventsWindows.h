#pragma once

// Tools > "&Events" (shown when the set has a cast table).

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

void InstallEventsWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
