#pragma once

#include <QString>
#include <QStringList>

namespace qel::zip {

// A file-name mask with '*' and '?' as the Parts write them ("eDir*.*", "*.ZRV"), matched without
// regard to case. As on the original platform, a mask ending in ".*" also matches names without an
// extension, so "*.*" matches every name.
bool matchesMask(const QString& fileName, const QString& mask);
bool matchesAnyMask(const QString& fileName, const QStringList& masks);

} // namespace qel::zip
