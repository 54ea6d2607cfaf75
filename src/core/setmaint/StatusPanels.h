#pragma once

#include <QString>

#include <functional>

namespace qel::core {

// Sets the main window's file panel and count panel; the main window installs it.
using StatusPanelsSetter = std::function<void(const QString& filePanel, const QString& countPanel)>;

} // namespace qel::core
