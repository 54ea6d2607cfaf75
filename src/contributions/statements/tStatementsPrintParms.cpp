/*
 * Loads and saves the shared StatementsPrintParms record r_ as the file FileName inside a given
 * folder, through the core parms-record helpers.
 */
#include "contributions/statements/tStatementsPrintParms.h"

#include <QDir>

tStatementsPrintParms StatementsPrintParms;

qel::core::ParmsLoadResult tStatementsPrintParms::Load(const QString& folder)
{
    return qel::core::LoadParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}

qel::core::ParmsSaveResult tStatementsPrintParms::Save(const QString& folder) const
{
    return qel::core::SaveParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}
