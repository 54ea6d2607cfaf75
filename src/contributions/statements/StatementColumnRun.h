#pragma once

// A statement run driven from a statement window's print column.

#include "contributions/statements/StatementRunFrame.h"
#include "widgets/ReportRequest.h"

namespace qel::widgets {
class PrintColumn;
}

namespace qel::contributions {

// A statement run to the column's destination: the printer's dialog first, a PDF file taking each
// page as it is finished, the count of statements begun in the count panel, the progress on the
// bar and information boxes under the request's caption. Returns what the run printed.
StatementRunResult RunStatementColumn(widgets::PrintColumn& column, widgets::ReportRequest request, const StatementPrinter& print);

} // namespace qel::contributions
