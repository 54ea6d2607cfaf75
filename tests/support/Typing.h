#pragma once

// A secretary typing into a window's boxes: the focus comes in, the keys arrive, the focus leaves.

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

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

// Each key to whatever has the focus then, as a keyboard sends it: the first key of a grid's cell
// opens its editor, and a key that moves the focus sends the next one elsewhere.
inline void typeAtFocus(const QString& text)
{
    for (const QChar c : text)
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClicks(focus, QString(c));
}

// Text typed through the window, as the keyboard sends it: an open drop-down list takes the keys.
inline void typeIn(QWidget* window, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key(c.toUpper().unicode()), QString(c),
                           c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
}

// A key through the window, as the keyboard does: shortcuts and mnemonics take part.
inline void pressIn(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
    // A button pressed by its shortcut clicks a moment later.
    QTest::qWait(modifiers & Qt::AltModifier ? 250 : 0);
    QApplication::processEvents();
}

} // namespace qel::test
