#pragma once

// The picture in the top right corner of the profile and child registry sheets.

#include <QSize>
#include <QSizeF>
#include <QString>

namespace qel::report {
class ReportCanvas;
}

// The printed size (inches) of a picture of `pixels`: 2.4 inches wide when it is then less than
// 2.4 inches high, otherwise 2.0 inches high, the other side in proportion.
QSizeF PrintedPictureSize(const QSize& pixels);

// Prints the picture file `picFile` of the pictures folder with its top-left corner at 5.6 inches
// from the left and 0.5 from the top; nothing when there is no such readable picture.
bool PrintCornerPicture(qel::report::ReportCanvas& canvas, const QString& picturesFolder, const QString& picFile);

// Prints `text` word-wrapped between `left` and `right` from the current line, continuing on new
// pages when the page is full; an empty text only ends the line.
void PrintWrapped(qel::report::ReportCanvas& canvas, const QString& text, double left, double right);
