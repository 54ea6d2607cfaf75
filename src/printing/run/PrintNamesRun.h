#pragma once

#include "printing/run/PrintRunDriver.h"

class PrintNamesModel;
class tPrintParms;

namespace qel::db {
class Connection;
}

// The run request of the print-names window's choices; the record holds the controls already.
PrintRequest PrintRequestOf(const PrintNamesModel& model, const tPrintParms& parms);

// Puts the run driver behind the window's "Begin Printing" (once, at program start): the window's
// panels show the run, its "&Abort Printing" ends it. `hooks` may replace the preview, the print
// dialog and the clipboard (tests); the window's own checks and choices are added to them.
void InstallPrintNamesRun(qel::db::Connection& connection, const PrintRunHooks& hooks = {});
