#pragma once

// Lets a test act on a modal window that the code under test opens with exec().

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "Typing.h"

namespace qel::test {

// Acts on the next modal window once it is up, then closes it with `closeWith` (Accepted does the
// window's work, Rejected leaves it undone).
inline void whenModalShows(std::function<void(QWidget*)> act, QDialog::DialogCode closeWith = QDialog::Accepted,
                           int triesLeft = 200)
{
    QTimer::singleShot(5, [act = std::move(act), closeWith, triesLeft]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && triesLeft > 0) {
            whenModalShows(std::move(act), closeWith, triesLeft - 1);
            return;
        }
        ASSERT_NE(modal, nullptr) << "no modal window came up";
        act(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (closeWith == QDialog::Accepted)
                dialog->accept();
            else
                dialog->reject();
        }
    });
}

// What a refusal said, and whether keys typed while it was up answered it.
struct TypedOverRefusal {
    QString text;
    bool upAfterTyping = false;
};

// For the refusal the next step brings up while the secretary is still typing: once it has the
// keyboard, `keys` are typed at the keyboard focus, then its OK is clicked if they left it up.
inline void typeOverNextRefusal(QWidget& window, const QString& keys, TypedOverRefusal& seen)
{
    QTimer::singleShot(0, [&window, keys, &seen] {
        const QPointer<QMessageBox> shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_FALSE(shown.isNull()) << "no refusal came up";
        if (!waitForKeyboard(*shown)) {
            ADD_FAILURE() << "the refusal did not come to the front";
            shown->reject();
            return;
        }
        seen.text = shown->text();
        typeAtFocus(window, keys);
        seen.upAfterTyping = shown->isVisible();
        if (shown->isVisible())
            QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

} // namespace qel::test
