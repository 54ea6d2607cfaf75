#pragma once

#include <QString>

namespace qel::test {

// The tests/ folder of the source tree, for checked-in fixtures and reference files.
QString testSourceDir();

} // namespace qel::test
