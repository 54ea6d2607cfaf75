#pragma once

#include "members/envelopes/EnvelopePrinting.h"

class QComboBox;

namespace qel::members {

// The church's three return addresses as the stationery windows offer them: the list shows the
// first line of each, the first chosen.
void FillReturnAddressList(QComboBox& list);
// The four lines of return address `index` of the preferences (the first when none is chosen).
ReturnAddress ReturnAddressOf(int index);

} // namespace qel::members
