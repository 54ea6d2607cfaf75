#pragma once

// The pick-list text files: one item a line in Windows-1252, without a header. The companion
// programs write them with CR LF; files of earlier versions may end their lines with CR or LF alone.

#include "platform/text/GuardedFile.h"

#include <QByteArray>
#include <QStringList>

// A list of a few hundred short items.
inline constexpr qel::text::FileKind PickListTextFile{"pick list file", 1024 * 1024};

namespace qel::core {

// The items of a file's bytes: a break at the very end adds no item, a blank line inside is a blank
// item.
QStringList PickListFileLines(const QByteArray& bytes);

} // namespace qel::core
