#pragma once

// The pick lists that the versions 2002/2003 to 2007 kept as one text file per list in their folder.
// Every file is read before any list changes, so that a missing required file or one that cannot be
// read leaves every list as it was.

#include "core/picklists/PickLists.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace qel::core {
class PickListStore;
}

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

struct OldPickListFile {
    const char* fileName;
    qel::core::PickListId list;
};

// The files in the order they are read.
const QList<OldPickListFile>& OldPickListFiles();

// What the import of `year` does with the file: a missing required file stops it, a missing optional
// one leaves its list as it is; the 2001 version kept no activities or members lists.
enum class OldPickListNeed { Required, Optional, NotRead };
OldPickListNeed OldPickListNeedOf(const OldPickListFile& file, const QString& year);

// The lists a folder gives, each with the items of its file.
using OldPickLists = QList<std::pair<qel::core::PickListId, QStringList>>;

// The lines of the file `name` of `folder`, found whatever the case of its name; nothing when it is
// missing. A file that cannot be read is a DatabaseError naming it.
std::optional<QStringList> ReadPickListFile(const QString& folder, const QString& name);

// Reads every file of `year` in `folder` (found whatever the case of its name). A required file that
// is missing, or any file that cannot be read, is a DatabaseError naming it.
OldPickLists ReadOldPickLists(const QString& folder, const QString& year);

// Replaces the memo of every list whose file is in `folder` by the file's lines, then the
// program-wide lists; every file is read before anything is written.
void ImportPickLists(qel::core::PickListStore& store, const QString& folder, const QString& year);

// Writes the lists into the memo fields of the set's PickLists row on `db`, in one statement, inside
// the caller's transaction; the program-wide lists are loaded again when the main tables open.
void StorePickListFields(qel::db::Connection& db, const OldPickLists& lists);

} // namespace qel::maintenance
