#pragma once

// What an earlier version kept beside its tables: the envelope layout, the grid layouts, the shared
// preferences and, for some versions, the workstation and church records. It is all read before the
// import changes anything and written after the tables are in: a record not read whole is left out,
// and a copied file replaces its target only when it was written whole.

#include "maintenance/import/ImportMembers.h"

#include "platform/text/FixedRecord.h"
#include "platform/text/GuardedFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::maintenance {

inline constexpr const char* OldEnvelopeFile = "EnvelopeDefinition.QEL";
inline constexpr const char* OldGridsFile = "ConGrids.Ini";

struct OldSettingsFiles {
    std::optional<QByteArray> envelope;
    std::optional<QByteArray> grids;
    std::optional<qel::text::FixedRecord> preferences;
    std::optional<qel::text::FixedRecord> localPreferences;
    std::optional<qel::text::FixedRecord> churchInfo;
};

// The member's settings files of `folder` and, for the workstation and church records, of the
// folder above it (the old program folder, which held the "Data" folder), found whatever the case
// of their names. A file to be copied that is there but cannot be read is a DatabaseError
// naming it; a record that cannot be read whole is left out.
OldSettingsFiles ReadOldSettings(const ImportMember& member, const QString& folder);

// The old workstation record into the current one: every field but the start-up function and the
// e-mail destination with the three bytes after it, which are set to 0.
void MapOldLocalPreferences(const qel::text::FixedRecord& old, qel::text::FixedRecord& current);
// The eight fields of the old church record, each with its length.
void MapOldChurchInfo(const qel::text::FixedRecord& old, qel::text::FixedRecord& current);

// Writes `bytes` as the file `name` of `folder`, replacing what is there only when all of it was
// written; nothing, or the message naming the file.
std::optional<QString> CopyOldFile(const QByteArray& bytes, const QString& folder, const QString& name,
                                   const qel::text::FileKind& kind);

// Puts what was read where the program reads it: the envelope layout (or, when it is not one whole
// layout, a copy in the data folder under its old name), the grid layouts in the data folder, the
// shared preferences, the workstation and the church records, each saved. Returns what the user is
// told: files kept under their old name and files that could not be written.
QStringList GetMiscFiles(const ImportMember& member, const OldSettingsFiles& files);

} // namespace qel::maintenance
