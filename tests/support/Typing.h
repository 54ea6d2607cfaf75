#pragma once

// A secretary typing into a window's boxes: the focus comes in, the keys arrive, the focus leaves.

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace qel::test {

inline void focusIn(QWidget* w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

inline void focusOut(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

inline void typeInto(QWidget* box, const QString& text)
{
    focusIn(box);
    auto* combo = qobject_cast<QComboBox*>(box);
    QTest::keyClicks(combo ? static_cast<QWidget*>(combo->lineEdit()) : box, text);
    focusOut(box);
    QCoreApplication::processEvents(); // what leaving the box left for later
}

// What the keys just sent left for later (a list dropped down once the focus settled, a focus moved).
inline void settleEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A key sent through the window as the keyboard sends it: shortcuts take part, and a drop-down list
// that is down takes the keys meant for it.
inline void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
    // A button pressed by its shortcut clicks a moment later.
    QTest::qWait(modifiers & Qt::AltModifier ? 250 : 0);
    settleEvents();
}

// Plain characters typed the same way, into whatever has the focus.
inline void typeKeys(QWidget& window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window.windowHandle(), c.toLatin1());
    settleEvents();
}

// Waits until the keyboard's keys go to `window` (a box that came up takes them once the desktop
// has given it the focus); false when they never do.
inline bool waitForKeyboard(QWidget& window)
{
    return QTest::qWaitFor([&window] { return QGuiApplication::focusWindow() == window.windowHandle(); });
}

// Keys from the keyboard, each going where the keyboard focus is when it comes: into a box that
// came up meanwhile, else into `window`. A window blocked by a modal box drops the key, as on a
// desktop.
inline void typeAtFocus(QWidget& window, const QString& text)
{
    for (const QChar c : text) {
        QWindow* focus = QGuiApplication::focusWindow();
        QTest::keyClick(focus ? focus : window.windowHandle(), c.toLatin1());
        QCoreApplication::processEvents();
    }
}

// Keys as a secretary types them, `pause` ms apart (15 by default), each into whatever has the
// keyboard when it comes: a list that dropped down meanwhile takes it. A tab character is the Tab
// key.
inline void typeAtSpeed(QWidget& window, const QString& keys, int pause = 15)
{
    for (const QChar key : keys) {
        QWindow* focus = QGuiApplication::focusWindow();
        QWindow* target = focus ? focus : window.windowHandle();
        if (key == QLatin1Char('\t'))
            QTest::keyClick(target, Qt::Key_Tab);
        else
            QTest::keyClick(target, key.toLatin1());
        QTest::qWait(pause);
    }
}

} // namespace qel::test
