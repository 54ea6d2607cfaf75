#pragma once

// The windows of the membership records that the main window's menu opens.

namespace qel::core {
class TQELMainForm;
}

namespace qel::members {

void InstallMembersWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::members
