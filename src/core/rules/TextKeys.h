#pragma once

// The one way texts that people type in several spellings are matched (accounts, attendance
// events, quick-list categories, learning experiences and topics): trimmed of white space at both
// ends (blanks, tabs, line breaks, no-break spaces), without regard to case. "Church", "CHURCH",
// "church " and "Church" followed by a tab are one event.

#include "platform/db/Filter.h"

#include <QString>

namespace qel::core {

QString TextKey(const QString& text);

// The same match as a condition: `field` holds `text` by its key. An empty text matches an empty
// or missing one.
qel::db::Filter TextKeyIs(const QString& field, const QString& text);

} // namespace qel::core
