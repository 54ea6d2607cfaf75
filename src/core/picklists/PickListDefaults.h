#pragma once

// The contents a pick list gets from ResetPickLists and from the editor's "Restore defaults".

#include "core/picklists/PickLists.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::core {

// The default items of a list (an empty string is a blank separator item), or nothing for the lists
// that have no default and are left as they are ("CastRolesPickList", "OfficesPositionPickList").
std::optional<QStringList> PickListDefault(PickListId id);

// The default as stored in the memo: the items joined by carriage returns.
std::optional<QString> PickListDefaultMemo(PickListId id);

// Memo field name and default memo of every list that has a default, for TDM::ResetPickLists.
QList<QPair<QString, QString>> PickListDefaultMemos();

} // namespace qel::core
