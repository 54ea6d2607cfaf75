#include "members/envelopes/ReturnAddressList.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"

#include <QComboBox>

#include <algorithm>

namespace qel::members {

using qel::core::Program;

void FillReturnAddressList(QComboBox& list)
{
    list.clear();
    for (int address = 0; address < 3; ++address)
        list.addItem(Program().GlobalPreferences.ReturnAddresses(address, 0));
    list.setCurrentIndex(0);
}

ReturnAddress ReturnAddressOf(int index)
{
    ReturnAddress lines;
    for (int line = 0; line < 4; ++line)
        lines[size_t(line)] = Program().GlobalPreferences.ReturnAddresses(std::clamp(index, 0, 2), line);
    return lines;
}

} // namespace qel::members
