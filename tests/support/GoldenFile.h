#pragma once

#include <QString>

namespace qel::test {

// Compares a printout's dump with its reference tests/<relativePath>. A missing reference is
// written from `actual` and the test is reported as skipped (not passed); a difference fails
// with both texts. Call it as the last statement of a test.
void expectGolden(const QString& relativePath, const QString& actual);

} // namespace qel::test
