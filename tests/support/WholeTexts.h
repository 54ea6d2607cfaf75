#pragma once

// Checks that every label of a shown window has the room its text needs: a cut-off text fails.

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace qel::test {

inline void expectTextsShowWhole(const QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
    }
}

} // namespace qel::test
