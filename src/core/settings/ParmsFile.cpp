#include "core/settings/ParmsFile.h"

#include <QDir>

namespace qel::core {

ParmsLoadResult LoadParmsRecord(qel::text::FixedRecord& record, const QString& path)
{
    switch (record.load(path)) {
    case qel::text::RecordLoad::Loaded: return {ParmsLoadOutcome::Loaded, {}};
    case qel::text::RecordLoad::Missing: return {ParmsLoadOutcome::Missing, {}};
    case qel::text::RecordLoad::TooShort: return {ParmsLoadOutcome::Damaged, {}};
    case qel::text::RecordLoad::Unreadable: break;
    }
    return {ParmsLoadOutcome::Unreadable,
            QStringLiteral("The print parameter file\r%1\rcannot be read. The current choices stay in use.")
                .arg(QDir::toNativeSeparators(path))};
}

ParmsSaveResult SaveParmsRecord(const qel::text::FixedRecord& record, const QString& path)
{
    const qel::text::RecordSave saved = record.save(path);
    return {saved.ok, saved.error};
}

} // namespace qel::core
