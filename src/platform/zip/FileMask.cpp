/*
 * Matches file names against wildcard masks. Each mask becomes a case-insensitive regular
 * expression that must cover the whole name, and a mask ending in ".*" gets a second try without
 * it for names that have no dot.
 */
#include "FileMask.h"

#include <QRegularExpression>

namespace qel::zip {

namespace {

bool wildcardMatch(const QString& name, const QString& mask)
{
    const QRegularExpression re(
        QRegularExpression::wildcardToRegularExpression(mask, QRegularExpression::UnanchoredWildcardConversion),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(name);
    // The conversion is unanchored, so the match must start at 0 and span the whole name.
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == name.size();
}

} // namespace

bool matchesMask(const QString& fileName, const QString& mask)
{
    if (wildcardMatch(fileName, mask))
        return true;
    if (mask.endsWith(QLatin1String(".*")) && !fileName.contains(QLatin1Char('.')))
        return wildcardMatch(fileName, mask.chopped(2));
    return false;
}

bool matchesAnyMask(const QString& fileName, const QStringList& masks)
{
    for (const auto& m : masks)
        if (matchesMask(fileName, m))
            return true;
    return false;
}

} // namespace qel::zip
