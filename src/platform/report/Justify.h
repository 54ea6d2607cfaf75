#pragma once

#include <QtGlobal>

namespace qel::report {

// How a text sits on the position or in the cell it is printed at.
enum class Justify : quint8 { Left, Center, Right };

} // namespace qel::report
