#pragma once

// The statement run that "&Begin printing" hands over to: it reads the statements window's
// choices (types, dates, envelope, margins, font, messages, numbering, the picked givers) through
// its own queries and GiverRecords and sends the statements to the chosen destination, updating
// the window's status panels while its continue flag stays set.

#include "platform/report/ReportRun.h"

namespace qel::db {
class Connection;
}
class TStatementsForm;

void RunStatements(TStatementsForm& window, qel::db::Connection& connection, qel::report::Destination destination);
