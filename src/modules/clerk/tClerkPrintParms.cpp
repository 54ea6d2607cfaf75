/*
 * Reads and writes the clerk reports window's saved print choices in the given folder: loading
 * checks each field against its allowed range, and saving writes the captioned fields.
 */
#include "modules/clerk/tClerkPrintParms.h"

#include <QDir>

namespace qel::modules {

qel::core::ParmsLoadResult tClerkPrintParms::Load(const QString& folder)
{
    return r_.load(QDir(folder).filePath(QLatin1String(FileName)), qel::text::RangesOf<ClerkPrintParmsLayout>());
}

qel::core::ParmsSaveResult tClerkPrintParms::Save(const qel::core::SharedFolder& folder)
{
    return r_.save(QDir(folder.path).filePath(QLatin1String(FileName)),
                   qel::text::CaptionedFieldsOf<ClerkPrintParmsLayout>(), folder.mayChange);
}

} // namespace qel::modules
