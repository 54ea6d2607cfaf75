#pragma once

// The clerk windows that the main window opens: Clerk > "&Clerk reports" (also its speed button
// and start-up function 7), Clerk > "A&ddress changes" and Preferences > "Members &list".

class TClerkPrintControl;
class TAddChangesForm;
class TSelectMembersListForm;

namespace qel::core {
class TQELMainForm;
}

// The windows' program-wide variables: set while the window is up, nothing otherwise.
extern TClerkPrintControl* ClerkPrintControl;
extern TAddChangesForm* AddChangesForm;
extern TSelectMembersListForm* SelectMembersListForm;

void InstallClerkWindows(qel::core::TQELMainForm& mainForm);
