#pragma once

// The item a drop-down box whose text can be typed stands on: the item whose text the box shows,
// or -1 for a typed text that is none of them.

#include <QComboBox>
#include <QString>

#include <optional>

namespace qel::maintenance {

inline int ChosenItem(const QComboBox& box)
{
    return box.findText(box.currentText(), Qt::MatchExactly);
}

// The item the box names, its text typed in any capitals; a typed text that names none is refused
// aloud under `caption`, naming the list (`listName`, "fields") it must come from, and gives nothing.
std::optional<int> ListedItem(const QComboBox& box, const QString& caption, const QString& listName);

} // namespace qel::maintenance
