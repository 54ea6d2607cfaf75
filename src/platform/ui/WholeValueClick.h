#pragma once

// A box that holds one whole value (a date, a name picked from the people, an entry of a history
// list): the click that brings the focus into it selects its whole text, as Tab does, so that what
// is typed next takes the value's place instead of joining it ("2/17/200912/13/2026"). A click
// into the box that has the focus already places the caret, and a drag selects what it covers.

class QLineEdit;

namespace qel::ui {

void selectWholeValueOnClick(QLineEdit& box);

} // namespace qel::ui
