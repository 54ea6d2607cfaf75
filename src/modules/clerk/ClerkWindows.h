#pragma once

// The clerk windows that the main window opens: Clerk > "&Clerk reports" (also its speed button
// and start-up function 7), Clerk > "A&ddress changes", Clerk > "&Archive file" (start-up function 8)
// and Preferences > "Members &list".

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

class TClerkPrintControl;
class TAddChangesForm;
class TArchiveNamesForm;
class TSelectMembersListForm;

// The windows' program-wide variables: set while the window is up, nothing otherwise.
extern TClerkPrintControl* ClerkPrintControl;
extern TAddChangesForm* AddChangesForm;
extern TArchiveNamesForm* ArchiveNamesForm;
extern TSelectMembersListForm* SelectMembersListForm;

void InstallClerkWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
