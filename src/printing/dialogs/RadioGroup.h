#pragma once

#include <initializer_list>

class QButtonGroup;
class QGroupBox;

namespace qel::printing {

// One radio button of a group: its component name, caption ("&&" shows one ampersand) and id.
struct RadioChoice {
    const char* name;
    const char* caption;
    int id;
};

// Fills `box` with radio buttons one under the other and returns their group (ids as given).
QButtonGroup* RadioGroup(QGroupBox* box, std::initializer_list<RadioChoice> choices);

// Checks the button of `id` in `group`; an id without a button changes nothing.
void CheckRadio(QButtonGroup* group, int id);

} // namespace qel::printing
