#pragma once

#include "platform/report/ReportRun.h"

#include <QString>

#include <optional>

namespace qel::report {

// Asks where the PDF or RTF file of `destination` goes, offered as `name` (a name in the home folder
// or a whole path, without extension); nothing when the choice was cancelled.
std::optional<QString> ChooseReportFile(Destination destination, const QString& caption, const QString& name);

} // namespace qel::report
