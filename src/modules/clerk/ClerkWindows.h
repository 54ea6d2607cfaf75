#pragma once

// The clerk windows that the main window opens: Clerk > "&Clerk reports" (also its speed button
// and start-up function 7), Clerk > "A&ddress changes", Clerk > "&Archive file" (start-up function 8)
// and Preferences > "Members &list".

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

void InstallClerkWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
