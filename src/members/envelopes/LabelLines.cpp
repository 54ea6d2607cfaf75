/*
 * Fits a block of lines within a label's right and bottom edges on a ReportCanvas.
 * KeepLinesOnLabel sets the canvas's text limit for the label; PrintLabelLines then closes the
 * spacing and shrinks the type until the block fits, prints what fits while keeping the first and
 * last lines, records left-out and cut lines on the canvas, and restores the font size and
 * spacing.
 */
#include "members/envelopes/LabelLines.h"

#include "platform/report/ReportCanvas.h"

#include <algorithm>
#include <cmath>

namespace qel::members {

namespace {

// Heights within a millionth of an inch count as fitting.
constexpr double Epsilon = 1e-6;

} // namespace

void KeepLinesOnLabel(qel::report::ReportCanvas& canvas, double labelRight)
{
    canvas.setTextLimit(qel::report::ReportCanvas::TextLimit{labelRight - LabelEdgeMargin, LabelSmallestPoints});
}

void PrintLabelLines(qel::report::ReportCanvas& canvas, const QStringList& lines, double labelBottom,
                     const QString& label, int keptAtBottom, const QString& stock)
{
    const double points = canvas.fontSize();
    const double extraSpace = canvas.extraSpace();
    const double room = labelBottom - canvas.lineTop();
    const int count = int(lines.size());
    int fitting = count;
    // Each size is tried at normal spacing, then with lines closed up to ascent plus descent; only
    // then does the size drop a point, never below LabelSmallestPoints, where the loop ends.
    for (double size = points;; size = std::max(LabelSmallestPoints, size - 1.0)) {
        canvas.setFontSize(size);
        canvas.setExtraSpace(extraSpace);
        const double spacing = canvas.lineHeight();
        if (count * spacing <= room + Epsilon)
            break;
        const qel::report::FontMeasures font = canvas.fontMeasures();
        const double closest = font.ascent + font.descent;
        if (count * closest <= room + Epsilon) {
            // The extra space changes so each line takes room / count: 0.9 inch of room for 5
            // lines gives 0.18 inch per line.
            canvas.setExtraSpace(extraSpace + room / count - spacing);
            break;
        }
        if (size <= LabelSmallestPoints) {
            canvas.setExtraSpace(extraSpace + closest - spacing);
            // At the smallest size only whole lines count: room 0.5 and line height 0.12 give
            // floor(4.17) = 4.
            fitting = std::clamp(int(std::floor(room / closest + Epsilon)), 0, count);
            break;
        }
    }
    // The name and the last lines (city, state and ZIP, the country) keep their places: the lines
    // between them give way, from the bottom up.
    const int keptBelow = fitting < count && fitting >= 2 ? std::clamp(keptAtBottom, 1, fitting - 1) : 0;
    const int keptAbove = fitting - keptBelow;
    const auto printed = [&](int i) { return i < keptAbove || i >= count - keptBelow; };
    for (int i = 0; i < count; ++i) {
        const QString shown = lines.at(i).trimmed();
        if (!printed(i)) {
            canvas.leaveOut(QStringLiteral("%1: \"%2\" had no room on the %3").arg(label, shown, stock));
            continue;
        }
        // A change in the canvas's cut count across println means this line was cut at the text
        // limit.
        const int cutBefore = canvas.textsCut();
        canvas.println(lines.at(i));
        if (canvas.textsCut() != cutBefore)
            canvas.leaveOut(QStringLiteral("%1: \"%2\" was cut at the %3's edge").arg(label, shown, stock));
    }
    // The caller's size and spacing come back; the cursor stays below the last printed line.
    canvas.setFontSize(points);
    canvas.setExtraSpace(extraSpace);
}

QString SheetLabelName(int number, int page, const QString& name)
{
    return QStringLiteral("Label %1 of page %2 (%3)").arg(number).arg(page).arg(name);
}

} // namespace qel::members
