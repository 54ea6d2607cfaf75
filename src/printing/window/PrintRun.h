#pragma once

class PrintColumn;
class PrintNamesModel;
class QWidget;
struct PrintRunHooks;

namespace qel::db {
class Connection;
}

// "Begin Printing" of the print-names window (`owner`): refuses a ticked criterion without a
// value, copies the controls into the session's print-parameter record and runs the window's
// choices on its print column, with the window's checks and dialogs added to `hooks`.
void BeginPrinting(PrintNamesModel& model, PrintColumn& column, QWidget* owner, qel::db::Connection& connection,
                   const PrintRunHooks& hooks);
