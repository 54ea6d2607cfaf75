#pragma once

// Drop-down lists that are down, in every window of the program:
// - Escape closes the list. Qt then hands the same key press on to the window underneath as well,
//   where Escape gives up the record being typed or closes the window. Guarded, the key that
//   closed a list does nothing more.
// - The keys typed for the box stay with it, however the list came down (a window drops some down
//   as they are entered, and the keys of a secretary typing at speed arrive meanwhile): a character
//   goes into an editable box's text, or chooses in a list-only box's list as typing in the closed
//   box does; Tab and Shift+Tab take what the box then holds (the list's choice in a list-only box)
//   and move on, as from the closed box. A box with its own handling of such keys
//   (PickListComboBox) keeps it.

namespace qel::ui {

// Guards every window of the program from then on; calling it again changes nothing.
void GuardDropDownLists();

} // namespace qel::ui
