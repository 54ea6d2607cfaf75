/*
 * Turns a ReportRequest into one report run. The destination is first mapped to one that can be
 * reached, and the options are copied from the request. A file destination asks for a path and
 * stops there on Cancel. A preview with its own printer puts that printer in place of the
 * session's choice for as long as the run lasts. After the run a failure or an empty run is shown
 * to the user, and the result is returned either way.
 */
#include "widgets/ReportRequest.h"

#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportFileChoice.h"
#include "platform/ui/Prompts.h"

namespace qel::widgets {

using qel::report::ChooseReportFile;
using qel::report::Destination;

qel::report::RunResult RunReport(Destination destination, const ReportRequest& request,
                                 const qel::report::ReportRun::Body& body)
{
    qel::report::RunOptions options;
    // Every later test uses this reachable destination, not the one asked for.
    options.destination = qel::report::reachableDestination(destination);
    options.title = request.title;
    options.page = request.page;
    options.printer = request.printer;
    options.copies = request.copies;
    // The print dialog comes only when the run really goes to a printer.
    options.askPrinter = request.askPrinter && options.destination == Destination::Printer;
    options.streamPages = request.streamPages;
    // A non-empty message is what turns on counting the printed items.
    options.countsPrinted = !request.nothingPrinted.isEmpty();
    options.previewLook = request.previewLook;
    if (options.destination == Destination::PdfFile || options.destination == Destination::RtfFile) {
        const auto path = ChooseReportFile(options.destination, request.caption,
                                           request.fileTitle.isEmpty() ? request.title : request.fileTitle);
        // A cancelled file dialog ends here: no run, no message, and a Cancelled result with no
        // path and a count of zero.
        if (!path)
            return {qel::report::RunOutcome::Cancelled, QString(), 0, {}};
        options.filePath = *path;
    }
    // The preview shows and prints on the session's printer choice; a label run puts its own in
    // place while it lasts.
    std::optional<qel::report::PrinterChoiceGuard> labelPrinter;
    // The guard lives until RunReport returns, so the label printer covers the whole run and the
    // session's choice comes back after it.
    if (request.printer && options.destination == Destination::Preview)
        labelPrinter.emplace(*request.printer);
    qel::report::ReportRun run(options);
    if (request.preview)
        run.setPreviewHandler(request.preview);
    const qel::report::RunResult result = run.execute(body);
    // At most one message shows: a failure, or else the request's nothing-printed text.
    if (result.outcome == qel::report::RunOutcome::Failed)
        qel::ui::prompts().error(request.caption, result.message);
    else if (result.nothingPrinted)
        qel::ui::prompts().information(request.caption, request.nothingPrinted);
    return result;
}

} // namespace qel::widgets
