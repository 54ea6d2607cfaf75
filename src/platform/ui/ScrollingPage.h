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

// Sizes a window with a scrolling page to what its layout asks for (at least `atLeast`), cut to
// the available area of its screen less room for the window's frame: where the screen has the
// room nothing scrolls.
void resizeWithinScreen(QWidget& window, const QSize& atLeast = QSize());
// The size a window of resizeWithinScreen takes on a screen whose available area is `available`.
QSize sizeWithin(const QWidget& window, const QRect& available);

} // namespace qel::ui
