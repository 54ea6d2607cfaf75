#pragma once

// Address blocks on label sheets, postcard sheets and envelopes: the geometry the organizations
// window and the account contributors list share. A block is the lines of one addressee, first
// line the name.

#include "members/envelopes/EnvelopePrinting.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qel::report {
class ReportCanvas;
}
namespace qel::ui {
enum class Answer;
}

namespace qel::members {

// The row loop of every sheet: asked before each block whether to go on, told after each printed
// one.
struct SheetLoop {
    std::function<bool()> keepGoing = [] { return true; };
    std::function<void(int printed)> printed = [](int) {};
};

enum class LabelStock { TwoUp, ThreeUp, DotMatrix };

// Label stocks: columns, rows, the first label's text position and the step between labels, and
// the labels themselves (the first one's left and top edges, each one's size), in inches, before
// the workstation's label offsets are added.
struct LabelGeometry {
    int columns;
    int rows;
    double firstX;
    double columnStep;
    double firstY;
    double rowStep;
    double labelLeft;
    double labelTop;
    double labelWidth;
    double labelHeight;
    // The right edge of the labels of a column.
    constexpr double labelRight(int column) const { return labelLeft + column * columnStep + labelWidth; }
};
constexpr LabelGeometry LabelGeometryOf(LabelStock stock)
{
    switch (stock) {
    case LabelStock::TwoUp: return {2, 10, 0.25, 4.15, 0.7, 1.0, 0.15625, 0.5, 4.0, 1.0};
    case LabelStock::ThreeUp: return {3, 10, 0.15, 2.75, 0.7, 1.0, 0.15, 0.5, 2.625, 1.0};
    case LabelStock::DotMatrix: break;
    }
    // A roll of 3-1/2 x 15/16 labels an inch apart.
    return {1, 11, 0.25, 3.45, 0.2, 1.0, 0.25, 0.0, 3.5, 0.9375};
}

// Labels fill a column top to bottom, then the next column; a full sheet starts a new page. Each
// line ends at its label's edge (KeepLinesOnLabel).
void PrintAddressLabels(qel::report::ReportCanvas& canvas, const std::vector<QStringList>& blocks, LabelStock stock,
                        double offsetLeft, double offsetTop, const SheetLoop& loop = {});

// Two cards a sheet. A card's upper block starts 1.5 inches from the left, its lower block 3.75;
// the upper card's blocks at 1.75 and 3.625 inches from the top, the lower card's at 5.75 and 7.625.
// An address card carries the return address (when given) above and the addressee below; a
// response card the addressee above and the return address below.
struct PostcardBlockTops {
    double upper;
    double lower;
};
PostcardBlockTops PostcardTops(int card);
void PrintAddressPostcards(qel::report::ReportCanvas& canvas, const std::vector<QStringList>& blocks, bool response,
                           const std::optional<ReturnAddress>& returnAddress, const SheetLoop& loop = {});

// One envelope a page, by the envelope layout. With `askEach`, each envelope is asked for first:
// Yes prints it, No skips it (no page is used), Cancel ends the run.
void PrintAddressEnvelopes(qel::report::ReportCanvas& canvas, const std::vector<QStringList>& blocks,
                           const qel::core::tEnvDef& layout, const std::optional<ReturnAddress>& returnAddress,
                           const std::function<qel::ui::Answer(const QStringList& block)>& askEach,
                           const SheetLoop& loop = {});

} // namespace qel::members
