#pragma once

// The pick-list import: the lists of chosen pick-list text files of a folder replace the set's lists.
// The files are those the companion programs' pick-list editor writes and those earlier versions
// kept, each known by name.

#include "maintenance/import/OldPickLists.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qel::core {
class PickListStore;
}

namespace qel::maintenance {

// The names looked for, in the order they are listed.
const QList<OldPickListFile>& KnownPickListFiles();

// The known names present in `folder` (whatever the case of the file), in the order above; none
// when no folder is chosen.
QStringList AvailablePickListFiles(const QString& folder);

// Reads every named file before anything is written; one that cannot be read (or is gone) is a
// DatabaseError naming it and changes nothing. The lists are written in one post and the
// program-wide lists are then loaded again from the store.
void ImportPickListFiles(qel::core::PickListStore& store, const QString& folder, const QStringList& names);

} // namespace qel::maintenance
