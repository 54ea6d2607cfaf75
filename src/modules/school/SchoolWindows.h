#pragma once

// The school information window that the main window opens: Tools > "&School info".

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

void InstallSchoolWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
