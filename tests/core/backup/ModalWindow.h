#pragma once

// Lets a test act on a modal window that the code under test opens with exec().

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace backuptest {

// Acts on the next modal window once it is up, then closes it.
inline void whenModalShows(std::function<void(QWidget*)> act, int triesLeft = 200)
{
    QTimer::singleShot(5, [act = std::move(act), triesLeft]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && triesLeft > 0) {
            whenModalShows(std::move(act), triesLeft - 1);
            return;
        }
        ASSERT_NE(modal, nullptr) << "no modal window came up";
        act(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->accept();
    });
}

} // namespace backuptest
