#pragma once

#include <QString>

#include "platform/report/OutputResult.h"
#include "platform/report/PainterRenderer.h"
#include "platform/report/ReportDocument.h"

namespace qel::report {

// Writes the document as a PDF file. The file is replaced only when the whole document was
// written, so a full disk leaves an older file as it was.
// Only the pages of `range` when one is given.
OutputResult writePdf(const ReportDocument& document, const QString& path, const QString& title = QString(),
                      const std::optional<PageRange>& range = std::nullopt);

} // namespace qel::report
