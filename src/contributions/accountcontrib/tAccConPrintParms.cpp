/*
 * Loads and saves the account contributors print choices as one record file named FileName in a
 * given folder; AccConPrintParms is a global instance.
 */
#include "contributions/accountcontrib/tAccConPrintParms.h"

#include <QDir>

tAccConPrintParms AccConPrintParms;

qel::core::ParmsLoadResult tAccConPrintParms::Load(const QString& folder)
{
    return qel::core::LoadParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}

qel::core::ParmsSaveResult tAccConPrintParms::Save(const QString& folder) const
{
    return qel::core::SaveParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}
