#include "printing/run/PrintNamesRun.h"

#include "widgets/PrintColumn.h"

PrintOutcome RunPrintNames(qel::db::Connection& connection, PrintColumn& column, const PrintNamesChoices& choices,
                           const PrintRunHooks& hooks)
{
    PrintRunDriver driver(connection, column.Display());
    driver.hooks = hooks;
    return BeginPrintingFrom(column, driver, choices.parms, choices.request);
}
