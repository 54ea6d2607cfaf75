#pragma once

class QComboBox;

namespace qel::ui {

// Drops the box's list down once the focus change under way has settled, and only while the box
// is on screen, still has the focus and holds the text it was entered with: a key typed before the
// list came down is the user typing, and the list stays up, so that no key lands in the list in
// place of the box.
void DropDownOnceFocused(QComboBox* box);

} // namespace qel::ui
