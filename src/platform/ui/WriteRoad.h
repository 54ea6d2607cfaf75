#pragma once

#include <functional>

namespace qel::ui {

// How a window runs a save that a grid or a navigator makes of the row being typed (leaving the
// row, Tab past its end, a navigator's button): it runs `write` and says whether it went through.
// A window whose rows belong to someone chosen elsewhere takes a refusal its own way (the owner
// deleted at another workstation); without one, the refusal is shown under the caption.
using WriteRoad = std::function<bool(const std::function<void()>& write)>;

} // namespace qel::ui
