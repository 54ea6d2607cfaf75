/*
 * Loads and saves the account contributors window's choices: each method joins the folder with
 * FileName and hands the ParmsRecord in r_ either the layout's field ranges and the defaults'
 * record, or the layout's captioned fields and the folder's mayChange.
 */
#include "contributions/state/tAccConPrintParms.h"

#include <QDir>

namespace qel::contributions {

qel::core::ParmsLoadResult tAccConPrintParms::Load(const QString& folder, const tAccConPrintParms* defaults)
{
    // A null `defaults` becomes a null record pointer.
    return r_.load(QDir(folder).filePath(QLatin1String(FileName)), qel::text::RangesOf<AccConPrintParmsLayout>(),
                   defaults ? &defaults->r_ : nullptr);
}

qel::core::ParmsSaveResult tAccConPrintParms::Save(const qel::core::SharedFolder& folder)
{
    return r_.save(QDir(folder.path).filePath(QLatin1String(FileName)),
                   qel::text::CaptionedFieldsOf<AccConPrintParmsLayout>(), folder.mayChange);
}

} // namespace qel::contributions
