#pragma once

// The print runs driven from a window's print column: the one file of the run that reaches for the
// column itself; the driver knows only its status display.

#include "printing/run/PrintRunDriver.h"

namespace qel::widgets {
class PrintColumn;
}

namespace qel::db {
class Connection;
}

namespace qel::printing {

// "Begin &Printing" of a window's print column, whose display `driver` reports to: Begin is off
// while the run lasts, Abort stops it, and a run that wrote a file (a PDF or RTF file, an
// export) names it in the status row.
PrintOutcome BeginPrintingFrom(widgets::PrintColumn& column, PrintRunDriver& driver, const PrintRequest& request);

// Runs the request of the print-names window's "Begin Printing" on `column`: its panels show the
// run, its "&Abort Printing" ends it. `hooks` hold the window's checks and dialogs and may replace
// the preview, the print dialog and the clipboard (tests).
PrintOutcome RunPrintNames(qel::db::Connection& connection, widgets::PrintColumn& column, const PrintRequest& request,
                           const PrintRunHooks& hooks);

} // namespace qel::printing
