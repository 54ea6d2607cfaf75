#include "modules/clerk/tArcPrintParms.h"

#include <QDir>

qel::core::ParmsLoadResult tArcPrintParms::Load(const QString& folder)
{
    return qel::core::LoadParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}

qel::core::ParmsSaveResult tArcPrintParms::Save(const QString& folder) const
{
    return qel::core::SaveParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}
