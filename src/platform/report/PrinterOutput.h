#pragma once

#include <QPrinter>

#include <memory>

#include "platform/report/OutputResult.h"
#include "platform/report/PainterRenderer.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportDocument.h"

namespace qel::report {

// A QPrinter set up for a choice: the named printer (the default one when the name is empty),
// full-page, the named bin; the named paper and the chosen orientation go into `override`, as
// they replace the pages' own. Without such a printer, `printer` is empty and `error` says why.
struct PreparedPrinter {
    std::unique_ptr<QPrinter> printer;
    PageOverride override;
    QString error;
};
PreparedPrinter preparePrinter(const PrinterChoice& choice);

// The paper and orientation that a choice puts in place of the pages' own. The paper is looked
// up among the named printer's papers (the default printer's when no name is given), then among
// our stocks; an unknown paper leaves the pages' own.
PageOverride overrideFor(const PrinterChoice& choice);

// Feeds the printer from the input bin of that name (empty or "Automatic": the printer's choice).
void selectBin(QPrinter& printer, const QString& binName);

// Prints the document on the session's printer, or on `choice` for this job only (the session's
// choice is the same afterwards); `pagePainted` may stop after any page.
OutputResult printDocument(const ReportDocument& document, const std::optional<PrinterChoice>& choice = std::nullopt,
                           const QString& jobName = QString(), const std::optional<PageRange>& range = std::nullopt,
                           const PrintCopies& copies = {}, const PagePainted& pagePainted = {});

// The pages a print dialog chose on `printer`: its page range, or all pages.
std::optional<PageRange> chosenPageRange(const QPrinter& printer);

} // namespace qel::report
