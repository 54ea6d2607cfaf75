#pragma once

#include <QString>

#include "platform/report/OutputResult.h"
#include "platform/report/ReportDocument.h"

namespace qel::report {

// The document as plain text: one line per printed line, a tab character for each tab stop the
// line moved to, spaces before text printed at a position, empty lines where the page left
// space, lines ended by CR LF and pages separated by a form feed. Styles, lines, boxes, pictures
// and bar codes have no plain-text form and are left out.
QString documentText(const ReportDocument& document);

// Writes documentText in the Windows-1252 code page; the file is replaced only when complete.
OutputResult writeTextFile(const ReportDocument& document, const QString& path);

} // namespace qel::report
