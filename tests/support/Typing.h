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

} // namespace qel::test
