#pragma once

// One report run to one destination: asks for the file where the destination is a file, runs the
// body and shows a failure. Every report window reaches its printer, preview and files through it.

#include "platform/report/ReportRun.h"

#include <optional>

namespace qel::widgets {

struct ReportRequest {
    QString caption{};    // of the file dialog and of a failure message
    QString title{};      // the report's (and its preview window's) title
    QString fileTitle{};  // the name a file is offered under, without extension, in the home folder or as a
                          // whole path; the title when empty
    qel::report::PageSetup page{};
    std::optional<qel::report::PrinterChoice> printer{};  // the session's choice when not given
    qel::report::PrintCopies copies{};
    qel::report::ReportRun::PreviewHandler preview{};  // shows the pages in place of the preview window
    qel::report::PreviewLook previewLook{};            // how the preview window shows
    bool askPrinter = false;   // the printer: its print dialog first (printer, pages, copies)
    bool streamPages = false;  // a PDF file takes the pages as they are finished (long runs)
    // Set: the body counts what it prints (ReportRun::countPrinted), and a run that printed nothing
    // shows this message in place of any page or file.
    QString nothingPrinted{};
};

// Nothing happens when the file choice is cancelled. Without a printer, "Printer" runs to the preview.
qel::report::RunResult RunReport(qel::report::Destination destination, const ReportRequest& request,
                                 const qel::report::ReportRun::Body& body);

} // namespace qel::widgets
