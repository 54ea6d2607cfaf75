#include "modules/clerk/tClerkPrintParms.h"

#include <QDir>

qel::core::ParmsLoadResult tClerkPrintParms::Load(const QString& folder)
{
    return qel::core::LoadParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}

qel::core::ParmsSaveResult tClerkPrintParms::Save(const QString& folder) const
{
    return qel::core::SaveParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}
