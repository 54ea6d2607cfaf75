#pragma once

// A click beside a drop-down list that is down closes the list. On some desktops that is all the
// click does: the box clicked into does not get the focus, and what is typed next goes to the box
// of the list, not where the caret was put. Guarded, the box clicked into takes the focus as the
// list closes.

namespace qel::ui {

// Guards every window of the program from then on; calling it again changes nothing.
void LandClicksBesideLists();

} // namespace qel::ui
