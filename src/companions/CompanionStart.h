#pragma once

// The program entry of the companion programs: the help file and the program-wide values first,
// then the workstation's configuration; without one the program ends without a word.

#include <QString>

class QWidget;

namespace qel::companions {

// Before the windows are made: the help file and hook, SystemDir (the folder current at start),
// an empty DataPath and no finder result.
void PrepareCompanionStart(const QString& helpFile);

// Opens the configuration, shows `mainWindow` and runs the program; 0 at once without a usable
// configuration.
int RunCompanionProgram(QWidget& mainWindow);

} // namespace qel::companions
