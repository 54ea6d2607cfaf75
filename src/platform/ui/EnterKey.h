#pragma once

#include <functional>

class QLineEdit;

namespace qel::ui {

// Enter (or Return) in `box` runs `action` and nothing else: the window's default button, which
// belongs to another part of the window, is not pressed as well.
void runOnEnter(QLineEdit* box, std::function<void()> action);

} // namespace qel::ui
