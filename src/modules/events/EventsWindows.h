#pragma once

// Tools > "&Events" (shown when the set has a cast table).

class TEventsForm;

namespace qel::core {
class TQELMainForm;
}

extern TEventsForm* EventsForm;

void InstallEventsWindows(qel::core::TQELMainForm& mainForm);
