#pragma once

// The "Add  " menu button of the windows that work on people: "Add a name to a new family" and
// "Add a name to an existing family" run `add` with true and false (quick name entry).

#include <functional>

class QToolButton;
class QWidget;

namespace qel::widgets {

QToolButton* MakeAddNameButton(QWidget* parent, const char* name, std::function<void(bool newFamily)> add);

} // namespace qel::widgets
