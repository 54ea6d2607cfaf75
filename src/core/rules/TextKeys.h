#pragma once

// The one way texts that people type in several spellings are matched (accounts, attendance
// events, quick-list categories, learning experiences and topics): trimmed of white space at both
// ends (blanks, tabs, line breaks, no-break spaces), without regard to case. "Church", "CHURCH",
// "church " and "Church" followed by a tab are one event.

#include "platform/db/Filter.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::core {

QString TextKey(const QString& text);

// The same match as a condition: `field` holds `text` by its key. An empty text matches an empty
// or missing one.
qel::db::Filter TextKeyIs(const QString& field, const QString& text);

// The entry of `list` that `typed` names by its key, spelt as the list spells it; nothing when none
// does. "church " names the events list's "Church".
std::optional<QString> ListedSpelling(const QString& typed, const QStringList& list);

} // namespace qel::core
