#pragma once

// The pick lists that the versions 2002/2003 to 2007 kept as one text file per list in their folder.
// Every file is read before any list changes, so that a missing required file or one that cannot be
// read leaves every list as it was.

#include "core/picklists/PickLists.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::core {
class PickListStore;
}

namespace qel::maintenance {

struct OldPickListFile {
    const char* fileName;
    qel::core::PickListId list;
};

// The files in the order they are read.
const QList<OldPickListFile>& OldPickListFiles();

// Whether the import of `year` stops when the file is missing (else the list is left as it is).
bool OldPickListRequired(const OldPickListFile& file, const QString& year);

// The lines of the file `name` of `folder`, found whatever the case of its name; nothing when it is
// missing. A file that cannot be read is a DatabaseError naming it.
std::optional<QStringList> ReadPickListFile(const QString& folder, const QString& name);

// Replaces the memo of every list whose file is in `folder` (found whatever the case of its name) by
// the file's lines, then the program-wide lists. A required file that is missing, or any file that
// cannot be read, is a DatabaseError naming it, thrown before anything is written.
void ImportPickLists(qel::core::PickListStore& store, const QString& folder, const QString& year);

} // namespace qel::maintenance
