#pragma once

#include "printing/outputs/PrintRunChoices.h"
#include "printing/params/OutputFormList.h"

#include <functional>
#include <vector>

namespace qel::printing {

class PrintRunContext;

// One output form's drawing routine: it walks the run's selection onto its canvas.
using OutputRoutine = std::function<void(PrintRunContext&)>;

// How the routine is reached: by the report system (printer, preview), by the RTF writer
// ("Disk"), or by one pass of an iterative run.
enum class DispatchRoad { Report, Rtf, Iterative };

// The routines of an output form for one run: "Individual Name Only" and "Family Name Only" may
// print several layouts; every other form prints one or none (none: the form is not printed
// through the report, or its routine is not there).
std::vector<OutputRoutine> OutputRoutinesFor(OutputForm outputForm, const PrintRunChoices& choices, DispatchRoad road);

// The output forms that write their own files and never go through the report: "Mail-merge",
// "Name Count Only", "ASCII Export", "eDirectory Export", "Phone Tree".
bool IsExportForm(OutputForm outputForm);

// The routine of an export form that is built in: it walks the selection without a canvas and
// writes its own file (or only counts). Empty for the others. The church directory's is its
// file, for the "Disk" destination.
using ExportRoutine = OutputRoutine;
ExportRoutine ExportRoutineFor(OutputForm outputForm);

} // namespace qel::printing
