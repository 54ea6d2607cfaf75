#pragma once

#include <QString>

#include "platform/report/OutputResult.h"
#include "platform/report/ReportDocument.h"

namespace qel::report {

// The document as RTF: one paragraph per printed line with tab stops where its pieces of text
// stood (left, centred or right as they were justified), fonts, sizes, bold, italic, underline
// and superscript, empty paragraphs where the page left space, and a page break per page. Lines,
// boxes, shading, pictures and bar codes are left out: a word processor reflows the text.
QByteArray documentRtf(const ReportDocument& document);

// Writes documentRtf; the file is replaced only when complete.
OutputResult writeRtfFile(const ReportDocument& document, const QString& path);

} // namespace qel::report
