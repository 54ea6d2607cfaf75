#pragma once

// What a widget showed each time it was painted: what a user saw while a window worked on the GUI
// thread. The window must be shown.
//
//     const auto seen = qel::test::recordPainted(*form.lblStatus, [](const QLabel& l) { return l.text(); });
//     form.MakeChangeClick();
//     EXPECT_TRUE(seen->contains("Making changes..."));

#include "platform/ui/EventWatcher.h"

#include <QEvent>
#include <QStringList>

#include <functional>
#include <memory>

namespace qel::test {

template <class Widget>
std::shared_ptr<QStringList> recordPainted(Widget& widget, std::function<QString(const Widget&)> shown)
{
    auto seen = std::make_shared<QStringList>();
    qel::ui::watchEvents(&widget, [&widget, seen, shown = std::move(shown)](QEvent* event) {
        if (event->type() == QEvent::Paint)
            seen->append(shown(widget));
        return false;
    });
    return seen;
}

} // namespace qel::test
