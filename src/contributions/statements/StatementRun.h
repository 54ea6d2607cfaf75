#pragma once

// The statement run that "&Begin printing" hands over to: it takes the statements window's
// choices (types, dates, envelope, margins, font, messages, numbering, the picked givers) and
// sends the statements to the chosen destination, updating the window's status panels while its
// continue flag stays set.

#include "contributions/statements/StatementRunChoices.h"
#include "platform/report/ReportRun.h"

namespace qel::db {
class Connection;
}
class TStatementsForm;

// The run's choices as the window shows them (the picked givers and the accounts list included).
StatementRunChoices ChoicesOfWindow(const TStatementsForm& window);

// Returns what the report system did with the pages.
qel::report::RunResult RunStatements(TStatementsForm& window, qel::db::Connection& connection,
                                     qel::report::Destination destination);
