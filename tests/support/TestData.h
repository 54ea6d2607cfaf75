#pragma once

#include <QByteArray>
#include <QString>

namespace qel::test {

// The tests/ folder of the source tree, for checked-in fixtures and reference files.
QString testSourceDir();

// Today as the ISO text ("2009-03-01") a date field stores.
QString todayText();

// The bytes of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes the whole file, replacing what was there; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace qel::test
