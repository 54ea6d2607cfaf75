#pragma once

// Tools > "&Events" (shown when the set has a cast table).

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

class TEventsForm;

extern TEventsForm* EventsForm;

void InstallEventsWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
