#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace qel::ui {

// The wait cursor for the length of a scope (nothing without a GUI application).
class HourglassCursor {
public:
    HourglassCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~HourglassCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    bool shown_;
};

} // namespace qel::ui
