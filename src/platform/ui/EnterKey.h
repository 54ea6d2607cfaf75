#pragma once

#include <functional>

class QWidget;

namespace qel::ui {

// Enter (or Return) in `box` runs `action` and nothing else: the window's default button, which
// belongs to another part of the window, is not pressed as well.
void runOnEnter(QWidget* box, std::function<void()> action);

} // namespace qel::ui
