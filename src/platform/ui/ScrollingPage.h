#pragma once

// A page of controls taller than a small screen keeps every control reachable: it scrolls up and
// down inside its window, while its width stays what the controls need.

#include <QScrollArea>

namespace qel::ui {

class ScrollingPage : public QScrollArea {
public:
    // Takes `content` as its widget.
    explicit ScrollingPage(QWidget* content, QWidget* parent = nullptr);

    // As wide as the content needs beside the scroll bar; the height of a few rows.
    QSize minimumSizeHint() const override;
    // The whole content: a window opens without scrolling where the screen has the room.
    QSize sizeHint() const override;
};

} // namespace qel::ui
