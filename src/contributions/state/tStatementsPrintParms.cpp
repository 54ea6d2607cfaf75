/*
 * Loads and saves the statements window's choices: each method joins the folder with FileName and
 * hands the ParmsRecord in r_ either the layout's field ranges and the defaults' record, or the
 * layout's captioned fields and the folder's mayChange.
 */
#include "contributions/state/tStatementsPrintParms.h"

#include <QDir>

namespace qel::contributions {

qel::core::ParmsLoadResult tStatementsPrintParms::Load(const QString& folder, const tStatementsPrintParms* defaults)
{
    // Loading is checked only against the ranges; the captions are used only by Save.
    return r_.load(QDir(folder).filePath(QLatin1String(FileName)), qel::text::RangesOf<StatementsPrintParmsLayout>(),
                   defaults ? &defaults->r_ : nullptr);
}

qel::core::ParmsSaveResult tStatementsPrintParms::Save(const qel::core::SharedFolder& folder)
{
    return r_.save(QDir(folder.path).filePath(QLatin1String(FileName)),
                   qel::text::CaptionedFieldsOf<StatementsPrintParmsLayout>(), folder.mayChange);
}

} // namespace qel::contributions
