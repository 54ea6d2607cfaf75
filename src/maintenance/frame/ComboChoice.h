#pragma once

// The item a drop-down box whose text can be typed stands on: the item whose text the box shows,
// or -1 for a typed text that is none of them.

#include <QComboBox>

namespace qel::maintenance {

inline int ChosenItem(const QComboBox& box)
{
    return box.findText(box.currentText(), Qt::MatchExactly);
}

} // namespace qel::maintenance
