#pragma once

#include <QString>
#include <QStringList>

namespace qel::zip {

// A file-name mask with '*' and '?' as the program's backup lists write them ("eDir*.*", "*.ZRV"),
// matched without regard to case. A mask ending in ".*" also matches names without an extension, so
// "*.*" matches every name, as church offices expect from their file dialogs.
bool matchesMask(const QString& fileName, const QString& mask);
bool matchesAnyMask(const QString& fileName, const QStringList& masks);

} // namespace qel::zip
