/*
 * Prints a titled list one line per entry. DrawPlainList lays the lines out on a report canvas.
 * PrintPlainList runs it through a ReportRun and shows a failed run to the user.
 */
#include "contributions/utilities/PlainListPrintout.h"

#include "platform/report/ReportCanvas.h"
#include "platform/ui/Prompts.h"

namespace qel::contributions {

using qel::report::ReportCanvas;

void DrawPlainList(ReportCanvas& canvas, const QString& title, const QStringList& lines)
{
    canvas.setMargins(0.75, 0.75, 0.65, 0.65);
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    canvas.home();
    // Room is checked before each line, so a full page is followed by a new page started from
    // home. The title and the blank line go through the same check.
    const auto printLine = [&canvas](const QString& text) {
        if (canvas.linesLeft() < 1) {
            canvas.newPage();
            canvas.home();
        }
        canvas.printLeft(0.65, text);
        canvas.newLine();
    };
    printLine(title);
    printLine(QString());
    for (const QString& line : lines)
        printLine(line);
}

qel::report::RunResult PrintPlainList(const QString& caption, const QString& title, const QStringList& lines,
                                      const qel::report::RunOptions& options)
{
    qel::report::RunOptions run = options;
    run.title = title;
    // The requested destination passes through reachableDestination before the run is built.
    run.destination = qel::report::reachableDestination(run.destination);
    qel::report::ReportRun report(run);
    const qel::report::RunResult result
        = report.execute([&](ReportCanvas& canvas, qel::report::ReportRun&) { DrawPlainList(canvas, title, lines); });
    // Only a Failed outcome shows a message, and the result is returned to the caller whatever the
    // outcome.
    if (result.outcome == qel::report::RunOutcome::Failed)
        qel::ui::prompts().error(caption, result.message);
    return result;
}

} // namespace qel::contributions
