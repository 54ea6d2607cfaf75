#pragma once

// The windows a step opens, each looked at while it is up and then closed as its close box does;
// and the buttons of a window that a user clicks to open another.

#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QDialog;
class QWidget;

namespace qel::test {

// Runs `step`; the first window it shows modally (through the program's modal showing or its own
// exec()) is shown to `look`, then it and every other window it shows is closed unanswered.
// Returns whether a window came up.
bool LookAtWindowOpened(const std::function<void()>& step, const std::function<void(QDialog&)>& look);

// The buttons of `window` on screen and on that open something when clicked: push and tool
// buttons, but not a record navigator's, a drop-down menu's, nor those that close the window, ask
// for help, play a video, print or stop printing.
std::vector<QAbstractButton*> ClickableButtons(QWidget& window);

} // namespace qel::test
