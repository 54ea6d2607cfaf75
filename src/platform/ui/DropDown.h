#pragma once

class QComboBox;

namespace qel::ui {

// Drops the box's list down once the focus change under way has settled, and only while the box
// is on screen and still has the focus.
void DropDownOnceFocused(QComboBox* box);

} // namespace qel::ui
