/*
 * Words a giver number that has no person on file, with or without an archived name.
 */
#include "contributions/giving/GiverNumbers.h"

namespace qel::contributions {

QString GiverNumberText(const std::optional<qint32>& indivID)
{
    return indivID ? QString::number(*indivID) : QStringLiteral("(no giver number)");
}

QString NotOnFileGiverName(const std::optional<qint32>& indivID, const QString& archivedName)
{
    if (!indivID)
        return GiverNumberText(indivID);
    if (archivedName.isEmpty())
        return QStringLiteral("%1 (not on file)").arg(*indivID);
    // Two separate arg calls: the number fills %1, then the name fills %2.
    return QStringLiteral("%1 (archived as %2)").arg(*indivID).arg(archivedName);
}

} // namespace qel::contributions
