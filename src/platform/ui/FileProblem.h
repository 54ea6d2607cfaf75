#pragma once

// A file of a data or program folder that was refused or could not be read (see GuardedFile) is
// told once per run: a history or layout file is read again and again, and a FIFO or link in its
// place must not bring a box each time.

#include <QString>

namespace qel::ui {

// Shows the message as a warning, unless the same message was shown before in this run. An empty
// message shows nothing.
void showFileProblem(const QString& message);

} // namespace qel::ui
