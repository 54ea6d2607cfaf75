#pragma once

#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

namespace qel::widgets {
class PrintColumn;
}

namespace qel::db {
class Connection;
}

namespace qel::printing {

// Everything one "Begin Printing" of the print-names window prints from: the print-parameter
// record its controls set and the run's request. The window fills it; the run reads nothing else.
struct PrintNamesChoices {
    tPrintParms parms;
    PrintRequest request;
};

// Runs the print-names choices on `column`: its panels show the run, its "&Abort Printing" ends
// it. `hooks` hold the window's checks and dialogs and may replace the preview, the print dialog
// and the clipboard (tests).
PrintOutcome RunPrintNames(qel::db::Connection& connection, widgets::PrintColumn& column, const PrintNamesChoices& choices,
                           const PrintRunHooks& hooks);

} // namespace qel::printing
