#pragma once

// The main program put together as it runs: what it sets before any window, the main window with
// its data module, record rules and pick lists, every window that the menu opens, the login window,
// and the workstation's configuration it starts on. The program's entry and the scenario tests
// run the same steps.

#include "core/data/TDM.h"
#include "core/login/TQELLoginForm.h"
#include "core/mainwindow/TQELMainForm.h"

namespace qel::suite {

// Before any window: the style, the help file and its hook, the guard of Escape in drop-down
// lists, the server password prompt, SystemDir (the folder current at start) and no DataPath.
void PrepareMainProgram();

// The main window, its data module with the record rules and pick-list loading, the windows of
// every part of the program on its menu, and the login window.
class MainProgram {
public:
    MainProgram();
    Q_DISABLE_COPY_MOVE(MainProgram)

    core::TQELMainForm& MainForm() { return mainForm_; }
    core::TDM& DataModule() { return dataModule_; }
    core::TQELLoginForm& LoginForm() { return loginForm_; }

private:
    core::TQELMainForm mainForm_;
    core::TDM dataModule_;
    core::TQELLoginForm loginForm_;
};

// The workstation's configuration in SystemDir: opened when it exists, else the first-start
// window. False when the program cannot go on (no usable configuration); the configuration table
// is then closed again.
bool OpenWorkstationConfiguration();

} // namespace qel::suite
