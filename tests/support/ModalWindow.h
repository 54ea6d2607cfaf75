#pragma once

// Lets a test act on a modal window that the code under test opens with exec().

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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

} // namespace qel::test
