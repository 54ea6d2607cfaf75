#pragma once

#include <QString>

namespace qel::core {

// The data template "QEL2009Data.Zip" that new data-file sets are unzipped from: the one in SystemDir
// when there is one, else the one the build placed beside the program; empty when neither exists.
QString DataTemplatePath();

} // namespace qel::core
