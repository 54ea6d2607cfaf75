#pragma once

#include <functional>

class PrintNamesModel;
class TPrintNamesForm;

// The road from "Begin Printing" to the output. The print run is built apart from the window and
// installed once by the program; the window hands it its choices and the chosen output form
// (index of the output-form list, OutputFormIndex).
using PrintRun = std::function<void(TPrintNamesForm& window, PrintNamesModel& options, int outputForm)>;

// Installs the run; returns the one installed before (empty when none).
PrintRun InstallPrintRun(PrintRun run);

// "Begin Printing": runs the installed run; without one the user is told that the output is not
// built yet.
void BeginPrinting(TPrintNamesForm& window, PrintNamesModel& options);
