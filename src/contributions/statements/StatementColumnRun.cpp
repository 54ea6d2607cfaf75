/*
 * Wraps PrintStatementRun in the print column's run. A copy of the request is forced to ask for a
 * printer and to stream pages. The run's count, progress and information hooks are wired to the
 * column's status widgets and to prompts.
 */
#include "contributions/statements/StatementColumnRun.h"

#include "widgets/PrintColumn.h"
#include "platform/ui/Prompts.h"

namespace qel::contributions {

using namespace qel::widgets;

StatementRunResult RunStatementColumn(PrintColumn& column, ReportRequest request, const StatementPrinter& print)
{
    request.askPrinter = true;
    request.streamPages = true;
    PrintStatusWidgets& display = column.Display();
    StatementRunHooks hooks;
    // Captures the column's display by reference, so the hooks rely on the column outliving the
    // run.
    hooks.counted = [&display](qint32 count) { display.setCountText(QStringLiteral("  %1").arg(count)); };
    hooks.progress = [&display](int done, int total) {
        display.setProgressMaximum(total);
        display.setProgress(done);
    };
    hooks.information = [&request](const QString& text) { qel::ui::prompts().information(request.caption, text); };
    // Filled by the callback; it stays default-constructed if Run never calls it.
    StatementRunResult printed;
    column.Run(request, [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
        printed = PrintStatementRun(canvas, run, hooks, print);
    });
    return printed;
}

} // namespace qel::contributions
