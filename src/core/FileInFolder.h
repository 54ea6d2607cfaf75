#pragma once

// Paths of files in a folder, whether the folder was written with a closing separator or not.

#include <QString>

namespace qel::core {

// The path with a separator appended unless it already ends in one ("/", or "\" in a path kept
// from a Windows workstation). An empty path stays empty: it names no folder.
QString AddTrailingBackslash(const QString& path);
// The file `name` in `folder`, whether or not the folder ends in a separator.
QString FileInFolder(const QString& folder, const QString& name);
// The file of the folder whose name is `name` without regard to case (a data folder copied from
// another system keeps its upper-case names); FileInFolder when there is none.
QString ExistingFileInFolder(const QString& folder, const QString& name);

} // namespace qel::core
