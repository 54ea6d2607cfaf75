#pragma once

class PrintNamesModel;
class TPrintNamesForm;

namespace qel::db {
class Connection;
}

// "Begin Printing": refuses a ticked criterion without a value, copies the controls into the
// session's print-parameter record and runs the window's choices on its print column, with the
// window's checks and dialogs added to its run hooks.
void BeginPrinting(TPrintNamesForm& window, PrintNamesModel& model, qel::db::Connection& connection);
