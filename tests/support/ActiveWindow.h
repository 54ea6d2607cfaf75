#pragma once

// Shows a window and makes it the active one, as a user's click would, for tests of keys and focus.

#include <QTest>
#include <QWidget>

namespace qel::test {

// True once the window is on screen and active.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace qel::test
