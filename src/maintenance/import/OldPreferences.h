#pragma once

// The shared preferences record of an earlier version: its file, its size and where its fields lie.
// The 1040-byte record of 2008 has the current layout; the 984-byte one (2005 to 2007) and the
// 960-byte one (2002 to 2004) keep shorter defaults and shift the rest down. Bytes that no field
// names are neither read nor written.

#include "core/settings/SettingsResult.h"
#include "platform/text/FixedRecord.h"

#include <QString>

#include <optional>

namespace qel::core {
class TPreferences;
}

namespace qel::maintenance {

enum class OldPrefsLayout { Record1040, Record984, Record960 };

struct OldPreferencesKind {
    const char* fileName; // in the chosen folder, found whatever its case
    OldPrefsLayout layout;
    bool dateMinder;      // the record carries the date-minder choices
    int size() const;
};

// The record of `year` ("2008" ... "2004", "2002/2003"); the 2001 version keeps the 960-byte one.
OldPreferencesKind OldPreferencesOf(const QString& year);

// The old record of `folder`; nothing when the file is missing, unreadable or shorter than one record.
std::optional<qel::text::FixedRecord> ReadOldPreferences(const OldPreferencesKind& kind, const QString& folder);

// Copies the fields of `old` into the current record `current`; the fields the old layout lacks keep
// their values.
void MapOldPreferences(const qel::text::FixedRecord& old, const OldPreferencesKind& kind,
                       qel::text::FixedRecord& current);

// Maps the old record into `preferences` and saves them; a failed save leaves them as they were.
qel::core::SettingsResult StoreOldPreferences(qel::core::TPreferences& preferences, const OldPreferencesKind& kind,
                                              const qel::text::FixedRecord& old);

} // namespace qel::maintenance
