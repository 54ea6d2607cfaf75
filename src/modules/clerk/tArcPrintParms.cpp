/*
 * Reads and writes the archive window's print-choice record in the given folder: loading checks
 * each field against its allowed range, and saving writes the captioned fields.
 */
#include "modules/clerk/tArcPrintParms.h"

#include <QDir>

namespace qel::modules {

qel::core::ParmsLoadResult tArcPrintParms::Load(const QString& folder)
{
    return r_.load(QDir(folder).filePath(QLatin1String(FileName)), qel::text::RangesOf<ArcPrintParmsLayout>());
}

qel::core::ParmsSaveResult tArcPrintParms::Save(const qel::core::SharedFolder& folder)
{
    return r_.save(QDir(folder.path).filePath(QLatin1String(FileName)),
                   qel::text::CaptionedFieldsOf<ArcPrintParmsLayout>(), folder.mayChange);
}

} // namespace qel::modules
