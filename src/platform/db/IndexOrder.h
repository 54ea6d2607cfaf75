#pragma once

// Which way an index sorts its key. Beside the names IndexDef::isDescending knows ("DESCENDING",
// "REVERSE"), the word "DESC" in a name sorts the other way too (the learning rows'
// "EXPERIENCE DATE DESC ORDER", newest first).

#include "platform/db/Schema.h"

namespace qel::db {

inline bool sortsDescending(const IndexDef& index)
{
    return index.isDescending() || index.name.split(QLatin1Char(' ')).contains(QLatin1String("DESC"), Qt::CaseInsensitive);
}

} // namespace qel::db
