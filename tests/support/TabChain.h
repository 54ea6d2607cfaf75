#pragma once

// The Tab round of a window as a user makes it: from the window's first box, Tab pressed where
// the focus is, box after box until the focus is back where it began. The round is in screen order
// when each step goes on as one reads the window: down, or right within a row; a group (a group box,
// a page, a column a layout keeps together) is gone through whole before the next one; and the
// round steps back only once, from the last box to the first.

#include <QString>
#include <QStringList>

class QWidget;

namespace qel::test {

// What is wrong with the Tab round of `window` (shown and active), in words naming the boxes: a
// focus chain that has come apart, a box that Tab does not leave (a grid, where Tab goes from cell
// to cell, counts as one box), a step back, a box that Tab never reaches. Empty when the round is
// sound.
QStringList TabRoundFaults(QWidget& window);

// A box in words: its object name, else the named control it belongs to and its kind, with its
// caption where it has one.
QString BoxName(const QWidget* box);

} // namespace qel::test
