#pragma once

// The windows of name printing that the main window's menu opens.

namespace qel::core {
class TQELMainForm;
}

namespace qel::printing {

void InstallPrintingWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::printing
