#pragma once

#include <QByteArray>
#include <QString>

namespace qel::test {

// Compares a printout's dump with its reference tests/<relativePath>. A missing reference is
// written from `actual` and the test is reported as skipped (not passed); a difference fails
// with both texts. Call it as the last statement of a test.
void expectGolden(const QString& relativePath, const QString& actual);
// The same for a file that must match byte for byte (code page, line ends).
void expectGoldenBytes(const QString& relativePath, const QByteArray& actual);

} // namespace qel::test
