#include "contributions/statements/tStatementsPrintParms.h"

#include <QDir>

tStatementsPrintParms StatementsPrintParms;

tStatementsPrintParms::LoadResult tStatementsPrintParms::Load(const QString& folder)
{
    const QString path = QDir(folder).filePath(QLatin1String(FileName));
    switch (r_.load(path)) {
    case qel::text::RecordLoad::Loaded: return {LoadOutcome::Loaded, {}};
    case qel::text::RecordLoad::Missing: return {LoadOutcome::Missing, {}};
    case qel::text::RecordLoad::TooShort: return {LoadOutcome::Damaged, {}};
    case qel::text::RecordLoad::Unreadable: break;
    }
    return {LoadOutcome::Unreadable,
            QStringLiteral("The statement parameter file\r%1\rcannot be read. The current choices stay in use.")
                .arg(QDir::toNativeSeparators(path))};
}

tStatementsPrintParms::SaveResult tStatementsPrintParms::Save(const QString& folder) const
{
    const qel::text::RecordSave saved = r_.save(QDir(folder).filePath(QLatin1String(FileName)));
    return {saved.ok, saved.error};
}
