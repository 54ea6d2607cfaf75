/*
 * Connects a window's print column to a print-run driver. BeginPrintingFrom runs the driver's
 * BeginPrinting inside the column's RunDriven, with the driver's AbortPrinting as the abort
 * action, and then names any written file in the status row. RunPrintNames builds a driver on the
 * column's display and goes the same way.
 */
#include "printing/run/PrintColumnRun.h"

#include "widgets/PrintColumn.h"

namespace qel::printing {

using namespace qel::widgets;

PrintOutcome BeginPrintingFrom(PrintColumn& column, PrintRunDriver& driver, const PrintRequest& request)
{
    PrintOutcome outcome;
    // Both lambdas capture by reference, so the driver and the outcome must outlive the RunDriven
    // call. The outcome is only filled inside the second callback.
    column.RunDriven([&driver] { driver.AbortPrinting(); }, [&] { outcome = driver.BeginPrinting(request); });
    // A run that wrote a file names it, whether pages or an export went there.
    if ((outcome.kind == PrintOutcome::Kind::Delivered || outcome.kind == PrintOutcome::Kind::Exported)
        && !outcome.filePath.isEmpty())
        column.Display().showRunEnd({qel::report::RunOutcome::Delivered, QString(), outcome.pages, outcome.filePath});
    return outcome;
}

PrintOutcome RunPrintNames(qel::db::Connection& connection, PrintColumn& column, const PrintRequest& request,
                           const PrintRunHooks& hooks)
{
    PrintRunDriver driver(connection, column.Display());
    // The hooks are set before the run begins because the driver reads them while it runs.
    driver.hooks = hooks;
    return BeginPrintingFrom(column, driver, request);
}

} // namespace qel::printing
