#pragma once

// What the profile and child registry sheets share: the picture in the top right corner, the
// font, bold labels, lines at fixed positions and wrapped lists.

#include <QSize>
#include <QSizeF>
#include <QString>

#include <initializer_list>
#include <utility>

namespace qel::report {
class ReportCanvas;
}

namespace qel::members {

// The printed size (inches) of a picture of `pixels`: 2.4 inches wide when it is then less than
// 2.4 inches high, otherwise 2.0 inches high, the other side in proportion.
QSizeF PrintedPictureSize(const QSize& pixels);

// Prints the picture file `picFile` of the pictures folder with its top-left corner at 5.6 inches
// from the left and `top` from the top; nothing when there is no such readable picture.
bool PrintCornerPicture(qel::report::ReportCanvas& canvas, const QString& picturesFolder, const QString& picFile,
                        double top = 0.5);

// Prints `text` word-wrapped between `left` and `right` from the current line, continuing on new
// pages when the page is full; an empty text only ends the line.
void PrintWrapped(qel::report::ReportCanvas& canvas, const QString& text, double left, double right);

// "Times New Roman" at `points`, bold or not.
void SetSheetFont(qel::report::ReportCanvas& canvas, double points, bool bold);

// The label between the style codes that print it bold.
QString BoldLabel(const QString& label);

// Prints one line with its baseline at `y` and goes to the next line.
void PrintLineAt(qel::report::ReportCanvas& canvas, double y, const QString& text);

// Replaces the tab stops: (left edge, width) pairs, left-aligned.
void SetTabStops(qel::report::ReportCanvas& canvas, std::initializer_list<std::pair<double, double>> stops);

} // namespace qel::members
