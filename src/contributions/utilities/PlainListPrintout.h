#pragma once

// The printed lists of the account tools: a title, an empty line and one line of text per entry,
// Times New Roman 12 point, portrait, straight to the printer. A page that has no room for the
// next line is followed by a new one, without a heading.

#include "platform/report/ReportRun.h"

#include <QStringList>

namespace qel::contributions {

void DrawPlainList(qel::report::ReportCanvas& canvas, const QString& title, const QStringList& lines);

// Runs the list to `options` (the printer, unless a caller asks for another destination; the
// preview, which prints to a PDF file, where no printer is installed); a failure is shown under
// `caption`.
qel::report::RunResult PrintPlainList(const QString& caption, const QString& title, const QStringList& lines,
                                      const qel::report::RunOptions& options);

} // namespace qel::contributions
