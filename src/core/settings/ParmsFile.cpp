/*
 * Loads and saves the record of a report window's saved choices from one fixed-size file.
 * loadWhole turns the record loader's outcome into a ParmsLoadOutcome, and LoadParmsRecord then
 * puts out-of-range values back. ParmsRecord keeps a copy of the file's record as the window last
 * showed it, so a save through SaveParmsRecord and SaveSharedRecord writes only the fields the
 * user changed. Without a shown copy, the whole record is written.
 */
#include "core/settings/ParmsFile.h"

#include "core/settings/SharedRecordSave.h"

#include <QDir>

namespace qel::core {

namespace {

// Only an unreadable file gets a message here. A missing file or a short one (reported as Damaged)
// returns its outcome silently.
ParmsLoadResult loadWhole(qel::text::FixedRecord& record, const QString& path)
{
    switch (record.load(path)) {
    case qel::text::RecordLoad::Loaded: return {ParmsLoadOutcome::Loaded, {}};
    case qel::text::RecordLoad::Missing: return {ParmsLoadOutcome::Missing, {}};
    case qel::text::RecordLoad::TooShort: return {ParmsLoadOutcome::Damaged, {}};
    // Breaking out rather than returning lets Unreadable, and any outcome not listed, reach the
    // message below.
    case qel::text::RecordLoad::Unreadable: break;
    }
    return {ParmsLoadOutcome::Unreadable,
            QStringLiteral("The print parameter file\r%1\rcannot be read. The current choices stay in use.")
                .arg(QDir::toNativeSeparators(path))};
}

} // namespace

ParmsLoadResult LoadParmsRecord(qel::text::FixedRecord& record, const QString& path,
                                std::span<const qel::text::FieldRange> ranges, const qel::text::FixedRecord* defaults)
{
    // The copy is taken before loading so that, when no defaults are given, a repaired field gets
    // back the choice that was in use.
    const qel::text::FixedRecord inUse = record;
    ParmsLoadResult loaded = loadWhole(record, path);
    // Only a record loaded whole is checked. A repair count above zero adds the damage message,
    // but the outcome stays Loaded.
    if (loaded.loaded() && qel::text::RepairOutOfRange(record, defaults ? *defaults : inUse, ranges) > 0)
        loaded.message = QStringLiteral("The print parameter file\r%1\ris damaged: some of its choices were out of "
                                        "range and are back at their defaults.")
                             .arg(QDir::toNativeSeparators(path));
    return loaded;
}

ParmsSaveResult SaveParmsRecord(const qel::text::FixedRecord* shown, qel::text::FixedRecord& record, const QString& path,
                                std::span<const qel::text::RecordField> fields, bool mayChange)
{
    const SharedRecordSave saved = SaveSharedRecord(shown, record, path, fields, mayChange);
    // A refused save counts as not ok even though its other changes were written, as in
    // SettingsResult.
    return {saved.ok && !saved.refused, saved.message, saved.refused};
}

ParmsLoadResult ParmsRecord::load(const QString& path, std::span<const qel::text::FieldRange> ranges,
                                  const qel::text::FixedRecord* defaults)
{
    ParmsLoadResult loaded = LoadParmsRecord(*this, path, ranges, defaults);
    // A repaired record has a message, so it is not kept as shown. The next save then writes it
    // whole, which replaces the damaged values in the file.
    if (loaded.loaded() && loaded.message.isEmpty())
        shown_ = FixedRecord(*this);
    else
        shown_.reset();
    return loaded;
}

ParmsSaveResult ParmsRecord::save(const QString& path, std::span<const qel::text::RecordField> fields, bool mayChange)
{
    const ParmsSaveResult saved = SaveParmsRecord(shown_ ? &*shown_ : nullptr, *this, path, fields, mayChange);
    // After a refused save the record holds what is stored, so that becomes the shown copy. After
    // a failed write, the old shown copy stays.
    if (saved.ok || saved.refused)
        shown_ = FixedRecord(*this);
    return saved;
}

} // namespace qel::core
