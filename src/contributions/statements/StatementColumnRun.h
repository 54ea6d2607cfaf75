#pragma once

// A statement run driven from a statement window's print column.

#include "contributions/statements/StatementRunFrame.h"
#include "widgets/ReportRequest.h"

class PrintColumn;

namespace qel::contributions {

// A statement run to the column's destination: the printer's dialog first, a PDF file taking each
// page as it is finished, the count of statements begun in the count panel, the progress on the
// bar and information boxes under the request's caption. Returns what the run printed.
StatementRunResult RunStatementColumn(PrintColumn& column, ReportRequest request, const StatementPrinter& print);

} // namespace qel::contributions
