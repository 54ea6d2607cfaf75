/*
 * Tracks which label the next printout goes to and moves the canvas origin there. The constructor
 * turns the clamped starting label into a column and a row. Place starts a pending sheet and
 * positions the canvas, and PrintLabel prints, then calls Advance, which fills each column top to
 * bottom. Advance marks a new sheet pending after the last label, and only the next Place starts
 * it.
 */
#include "printing/outputs/LabelSheet.h"

#include "members/envelopes/LabelLines.h"
#include "platform/report/ReportCanvas.h"

#include <algorithm>

namespace qel::printing {

using namespace qel::members;

namespace {

LabelStock stockOf(LabelType labelType)
{
    switch (labelType) {
    case LabelType::TwoUp: return LabelStock::TwoUp;
    case LabelType::LabelPrinter: return LabelStock::DotMatrix;
    // ThreeUp, and any value not named here, give the 3-up stock.
    case LabelType::ThreeUp: break;
    }
    return LabelStock::ThreeUp;
}

} // namespace

int LabelSheet::FirstPosition(LabelType labelType, int startingLabel)
{
    const LabelGeometry g = LabelGeometryOf(stockOf(labelType));
    // On single-column stock the first label is always used.
    if (g.columns == 1)
        return 1;
    // Example with 3 columns and 10 rows: 35 becomes 30, and 0 becomes 1.
    return std::clamp(startingLabel, 1, g.columns * g.rows);
}

LabelSheet::LabelSheet(LabelType labelType, int startingLabel, double offsetLeft, double offsetTop)
    : geometry_(LabelGeometryOf(stockOf(labelType))), offsetLeft_(offsetLeft), offsetTop_(offsetTop)
{
    const int first = FirstPosition(labelType, startingLabel) - 1;
    // Positions count down each column. Example with 10 rows: starting label 14 gives first 13, so
    // column 1, row 3.
    column_ = first / geometry_.rows;
    row_ = first % geometry_.rows;
}

void LabelSheet::Place(qel::report::ReportCanvas& canvas)
{
    if (sheetPending_) {
        canvas.newPage();
        sheetPending_ = false;
    }
    canvas.setOrigin(column_ * geometry_.columnStep + geometry_.firstX + offsetLeft_,
                     row_ * geometry_.rowStep + geometry_.firstY + offsetTop_);
    canvas.home();
    KeepLinesOnLabel(canvas, geometry_.labelRight(0) - geometry_.firstX);
}

void LabelSheet::PrintLabel(qel::report::ReportCanvas& canvas, const QStringList& lines, const QString& name,
                            int keptAtBottom)
{
    Place(canvas);
    QStringList tabbed;
    for (const QString& line : lines)
        tabbed << QLatin1Char('\t') + line;
    PrintLabelLines(canvas, tabbed, labelBottom(),
                    SheetLabelName(column_ * geometry_.rows + row_ + 1, canvas.pageNumber(), name), keptAtBottom);
    Advance();
}

void LabelSheet::Advance()
{
    if (++row_ < geometry_.rows)
        return;
    row_ = 0;
    if (++column_ < geometry_.columns)
        return;
    column_ = 0;
    sheetPending_ = true;
}

bool LabelSheet::RoomBelow(const qel::report::ReportCanvas& canvas, int lines) const
{
    // The 1e-6 margin lets a line that ends exactly at the bottom still count as fitting despite
    // rounding.
    return canvas.lineTop() + lines * canvas.lineHeight() <= labelBottom() + 1e-6;
}

double LabelSheet::labelBottom() const
{
    // The origin already includes firstY, so firstY is subtracted to measure from it.
    return geometry_.labelTop + geometry_.labelHeight - geometry_.firstY - LabelEdgeMargin;
}

} // namespace qel::printing
