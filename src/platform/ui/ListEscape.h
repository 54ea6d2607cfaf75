#pragma once

// Escape closes a drop-down list that is down. Qt then hands the same key press on to the window
// underneath as well, where Escape gives up the record being typed or closes the window. Guarded,
// the key that closed a list does nothing more.

namespace qel::ui {

// Guards every window of the program from then on; calling it again changes nothing.
void GuardListEscape();

} // namespace qel::ui
