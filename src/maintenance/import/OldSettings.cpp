/*
 * Reads the settings files an earlier version kept and moves them into the program's current
 * records. ReadOldSettings gathers everything first: raw bytes for the envelope and grid files,
 * and fixed records for the shared preferences and for the workstation and church records, the
 * last two taken from the parent of the chosen folder. GetMiscFiles then writes each piece in
 * turn. When a save fails, that record gets its previous contents back, and a message is collected
 * for the user rather than stopping the rest. The offset tables drive the mapping functions field
 * by field.
 */
#include "maintenance/import/OldSettings.h"

#include "maintenance/import/OldPreferences.h"
#include "maintenance/import/OldRecordFields.h"

#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tChurchInfo.h"
#include "core/settings/tEnvDef.h"
#include "platform/db/Error.h"
#include "platform/text/GuardedFile.h"
#include "platform/text/FixedRecord.h"
#include "platform/ui/GridLayout.h"

#include <QDir>
#include <QFileInfo>

using qel::text::FixedRecord;

namespace qel::maintenance {

namespace {

// A file to be copied as it is; nothing when it is missing.
std::optional<QByteArray> readCopied(const QString& folder, const char* name, const qel::text::FileKind& kind)
{
    // The read tells a missing file apart from one that failed to read, so the two can be handled
    // differently below.
    const qel::text::FileRead read =
        qel::text::readGuardedFile(qel::core::ExistingFileInFolder(folder, QString::fromLatin1(name)), kind);
    if (read.missing())
        return std::nullopt;
    // A file that is there but unreadable stops the import here, while reading, before
    // GetMiscFiles has written anything.
    if (!read)
        throw qel::db::DatabaseError(read.message + QStringLiteral(" Nothing has been changed."), QString());
    return read.bytes;
}

// One whole record of `size` bytes; nothing when the file is missing, short or unreadable.
std::optional<FixedRecord> readRecord(const QString& folder, const char* name, int size)
{
    // A null name, for a member whose version kept no such record, gives nothing without touching
    // the disk.
    if (!name)
        return std::nullopt;
    FixedRecord record(size);
    // Anything short of a full load leaves the record out, so a partial record is never mapped.
    if (record.load(qel::core::ExistingFileInFolder(folder, QString::fromLatin1(name))) != qel::text::RecordLoad::Loaded)
        return std::nullopt;
    return record;
}

// Bytes copies the old bytes as they are; Text copies a length-prefixed text and holds its length
// to the room; Zero ignores the old record and writes 0.
enum class Take { Bytes, Text, Zero };

// Old and current records share these offsets. A Text entry spans one length byte plus its room,
// so {6, 60} covers bytes 6 to 66 and the next field starts at 67.
struct LocalField {
    int at;
    int width; // the room of a text
    Take take;
};

// The workstation record's fields; the bytes between them are not read.
constexpr LocalField LocalFields[] = {
    {0, 1, Take::Bytes},   // help file kind
    {1, 1, Take::Bytes},   // speed buttons
    {2, 2, Take::Zero},    // start-up function: none opens
    {4, 2, Take::Bytes},   // line shade
    {6, 60, Take::Text},   // mail-merge path
    {67, 60, Take::Text},  // automatic backup path
    {128, 60, Take::Text}, // manual backup path
    {189, 1, Take::Bytes},
    {192, 16, Take::Bytes}, // the two label offsets
    {208, 1, Take::Bytes},  // colour of contribution entry
    {210, 18, Take::Bytes}, // date-minder choices
    {228, 4, Take::Zero},   // e-mail destination and the bytes after it
};

// The church record: eight texts, (offset, room).
constexpr std::pair<int, int> ChurchFields[] = {{0, 40}, {41, 40}, {82, 20}, {103, 4}, {108, 10}, {119, 12}, {132, 12}, {145, 40}};

// Saves `record` of a settings object through `save` into the program folder; on failure the object
// gets its old record back.
template <typename Settings, typename Save>
std::optional<QString> storeRecord(Settings& settings, const FixedRecord& before, Save save, const QString& what)
{
    // Calls the given save member on the settings object with the program's system folder; a
    // successful save returns no note.
    const qel::core::SettingsResult saved = (settings.*save)(qel::core::Program().SystemDir);
    if (saved)
        return std::nullopt;
    // Restoring the previous record keeps the object in memory matching what is still on disk.
    settings.record() = before;
    return QStringLiteral("The %1 could not be saved: %2").arg(what, saved.message);
}

// The folder above the chosen one.
QString oldProgramFolder(const QString& folder)
{
    // cleanPath drops a trailing separator so absolutePath yields the parent: "/old/Data/" gives
    // "/old".
    return QFileInfo(QDir::cleanPath(folder)).absolutePath();
}

} // namespace

OldSettingsFiles ReadOldSettings(const ImportMember& member, const QString& folder)
{
    OldSettingsFiles files;
    // Only members flagged as having an envelope file look for one.
    if (member.envelope)
        files.envelope = readCopied(folder, OldEnvelopeFile, qel::text::SettingsRecordFile);
    files.grids = readCopied(folder, OldGridsFile, qel::ui::GridLayoutFile);
    // The year picks both the file name and the layout; a missing or short file leaves preferences
    // empty.
    files.preferences = ReadOldPreferences(OldPreferencesOf(QString::fromLatin1(member.year)), folder);
    const QString program = oldProgramFolder(folder);
    // The old record is read at the current record's size, so a shorter file fails to load and is
    // left out.
    files.localPreferences = readRecord(program, member.localPrefsFile, qel::core::TLocalPreferences::RecordSize);
    files.churchInfo = readRecord(program, member.churchFile, qel::core::tChurchInfo::RecordSize);
    return files;
}

void MapOldLocalPreferences(const FixedRecord& old, FixedRecord& current)
{
    for (const LocalField& field : LocalFields) {
        switch (field.take) {
        case Take::Bytes:
            CopyRecordBytes(old, field.at, current, field.at, field.width);
            break;
        case Take::Text:
            // The same width serves as source and target room, so the length byte is clamped to it
            // and the unused tail is zeroed.
            CopyRecordText(old, field.at, field.width, current, field.at, field.width);
            break;
        case Take::Zero:
            ZeroRecordBytes(current, field.at, field.width);
            break;
        }
    }
}

// Each church text is copied at its own offset, with its room used as both capacities.
void MapOldChurchInfo(const FixedRecord& old, FixedRecord& current)
{
    for (const auto& [at, room] : ChurchFields)
        CopyRecordText(old, at, room, current, at, room);
}

std::optional<QString> CopyOldFile(const QByteArray& bytes, const QString& folder, const QString& name,
                                   const qel::text::FileKind& kind)
{
    // The target is resolved through ExistingFileInFolder, so an existing file whose name differs
    // only in case is the one replaced.
    return qel::text::replaceGuardedFile(qel::core::ExistingFileInFolder(folder, name), bytes, kind);
}

QStringList GetMiscFiles(const ImportMember& member, const OldSettingsFiles& files)
{
    using namespace qel::core;
    QStringList notes;
    const auto note = [&notes](const std::optional<QString>& message) {
        if (message)
            notes << *message;
    };
    // Copied files land in the program's data folder.
    const QString dataFolder = QString(Program().DataPath);

    if (files.envelope) {
        // Only a file of exactly one record is loaded into the live envelope layout; any other
        // size is copied raw instead.
        if (files.envelope->size() == tEnvDef::RecordSize) {
            const FixedRecord before = Program().GlobalEnvDef.record();
            // The whole record is overwritten; before is kept so storeRecord can put it back on
            // failure.
            Program().GlobalEnvDef.record().setBytes(*files.envelope);
            note(storeRecord(Program().GlobalEnvDef, before, &tEnvDef::SaveEnvDef, QStringLiteral("envelope layout")));
        } else if (const auto failed = CopyOldFile(*files.envelope, dataFolder, QString::fromLatin1(OldEnvelopeFile),
                                                   qel::text::SettingsRecordFile)) {
            // The copy itself failed; its message is passed on unchanged.
            notes << *failed;
        } else {
            // The copy succeeded, but the file is kept under its old name only and not loaded.
            notes << QStringLiteral("The envelope layout \"%1\" is not one whole layout. It was copied into the data "
                                    "folder under its own name and is not used.")
                         .arg(QString::fromLatin1(OldEnvelopeFile));
        }
    }
    if (files.grids)
        note(CopyOldFile(*files.grids, dataFolder, QString::fromLatin1(OldGridsFile), qel::ui::GridLayoutFile));
    if (files.preferences) {
        // StoreOldPreferences restores the preferences itself when the save fails, so only the
        // message is handled here.
        const qel::core::SettingsResult saved =
            StoreOldPreferences(Program().GlobalPreferences, OldPreferencesOf(QString::fromLatin1(member.year)), *files.preferences);
        if (!saved)
            notes << QStringLiteral("The preferences could not be saved: %1").arg(saved.message);
    }
    if (files.localPreferences) {
        const FixedRecord before = Program().GlobalLocalPreferences.record();
        // Mapped straight into the live record; before lets storeRecord undo it on a failed save.
        MapOldLocalPreferences(*files.localPreferences, Program().GlobalLocalPreferences.record());
        note(storeRecord(Program().GlobalLocalPreferences, before, &TLocalPreferences::SaveLocalPreferences,
                         QStringLiteral("workstation preferences")));
    }
    if (files.churchInfo) {
        const FixedRecord before = Program().GlobalChurchInfo.record();
        MapOldChurchInfo(*files.churchInfo, Program().GlobalChurchInfo.record());
        note(storeRecord(Program().GlobalChurchInfo, before, &tChurchInfo::SaveChurchInfo, QStringLiteral("church's name and address")));
    }
    // Empty when every piece was written or stored.
    return notes;
}

} // namespace qel::maintenance
