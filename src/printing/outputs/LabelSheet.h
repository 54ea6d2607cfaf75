#pragma once

#include "printing/outputs/PrintRunChoices.h"

#include "members/envelopes/AddressSheets.h"

#include <QStringList>

namespace qel::report {
class ReportCanvas;
}

namespace qel::printing {

// The label positions of one run on laser or inkjet sheets (2 or 3 across, ten down) or on the
// label printer's roll (one across, eleven down), filled down each column from the starting label.
// A sheet is started only when a label comes for it, so a full last sheet leaves no blank page,
// and a starting label is taken within the sheet, so no label falls off the page.
class LabelSheet {
public:
    // The offsets are the workstation's, in inches.
    LabelSheet(LabelType labelType, int startingLabel, double offsetLeft, double offsetTop);

    // The first position of a starting label: 1 to 20 on 2-up sheets, 1 to 30 on 3-up sheets,
    // always the first on the roll; a number outside the sheet is taken as its nearest end.
    static int FirstPosition(LabelType labelType, int startingLabel);

    int column() const { return column_; }
    int row() const { return row_; }

    // Starts the pending sheet, moves the report origin to the current label and the cursor to
    // its first line; the lines printed then end at the label's edge.
    void Place(qel::report::ReportCanvas& canvas);
    // Prints `lines` on the current label, one under the other, fitted to the label
    // (PrintLabelLines, the last `keptAtBottom` lines kept; the run's end names the label by its
    // place and `name`), and moves on to the next label.
    void PrintLabel(qel::report::ReportCanvas& canvas, const QStringList& lines, const QString& name,
                    int keptAtBottom = 1);
    // The label is used: on to the next one (the next sheet is pending after the last).
    void Advance();
    // Whether `lines` more lines fit below the cursor on the label last placed.
    bool RoomBelow(const qel::report::ReportCanvas& canvas, int lines) const;

private:
    // Where the lines of a label end, measured from its origin: LabelEdgeMargin above its bottom.
    double labelBottom() const;

    members::LabelGeometry geometry_;
    double offsetLeft_;
    double offsetTop_;
    int column_ = 0;
    int row_ = 0;
    bool sheetPending_ = false;
};

} // namespace qel::printing
