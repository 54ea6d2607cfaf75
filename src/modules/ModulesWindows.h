#pragma once

// The windows of the church program modules that the main window's menu opens, each module's
// installed by the module itself.

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

void InstallModulesWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
