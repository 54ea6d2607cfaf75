#pragma once

#include <QString>

#include <memory>

#include "platform/report/OutputResult.h"
#include "platform/report/PainterRenderer.h"
#include "platform/report/ReportDocument.h"

namespace qel::report {

// Writes the document as a PDF file. The file is replaced only when the whole document was
// written, so a full disk leaves an older file as it was.
// Only the pages of `range` when one is given; `pagePainted` may stop after any page.
OutputResult writePdf(const ReportDocument& document, const QString& path, const QString& title = QString(),
                      const std::optional<PageRange>& range = std::nullopt, const PagePainted& pagePainted = {});

// A PDF file written a page at a time, as a run finishes its pages (ReportDocument::setPageSink);
// the file is replaced only by finish(), so a run that fails or is cancelled leaves an older file
// as it was.
class PdfPageStream {
public:
    PdfPageStream(const QString& path, const QString& title);
    ~PdfPageStream();
    PdfPageStream(const PdfPageStream&) = delete;
    PdfPageStream& operator=(const PdfPageStream&) = delete;

    void addPage(const ReportDocument& document, int pageIndex);
    OutputResult finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace qel::report
