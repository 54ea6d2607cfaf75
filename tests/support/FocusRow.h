#pragma once

// A window on screen and active that holds a box between two line edits, for tests of Tab and of
// the focus leaving a box.

#include "support/ActiveWindow.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace qel::test {

class FocusRow {
public:
    // Takes `box` into the window.
    explicit FocusRow(QWidget* box)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        QWidget::setTabOrder(before, box);
        QWidget::setTabOrder(box, after);
        active = showActive(window);
    }

    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QLineEdit* after = new QLineEdit(&window);
    bool active = false;
};

} // namespace qel::test
