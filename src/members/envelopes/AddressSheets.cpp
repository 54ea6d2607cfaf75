/*
 * Prints address blocks on label sheets, postcards and envelopes. Each printer walks the blocks in
 * order, asks the SheetLoop before each one whether to go on, and reports the running count after
 * each block it prints. Labels are placed by the stock's geometry. Postcards pair each block with
 * the return address, two cards a page. Envelopes follow the envelope layout, one a page.
 */
#include "members/envelopes/AddressSheets.h"

#include "members/envelopes/LabelLines.h"

#include "platform/report/ReportCanvas.h"
#include "platform/ui/Prompts.h"

namespace qel::members {

using qel::report::ReportCanvas;

namespace {

constexpr double PostcardUpperLeft = 1.5;
constexpr double PostcardLowerLeft = 3.75;

// Moves the cursor to the line whose top is at `top`, lines starting at `left`.
void placeBlock(ReportCanvas& canvas, double left, double top)
{
    canvas.setSectionLeft(left);
    canvas.setX(left);
    canvas.setLineTop(top);
}

// Prints `lines` from the line whose top is at `top`, each starting at `left`.
void printBlock(ReportCanvas& canvas, double left, double top, const QStringList& lines)
{
    placeBlock(canvas, left, top);
    for (const QString& line : lines)
        canvas.println(line);
}

} // namespace

void PrintAddressLabels(ReportCanvas& canvas, const std::vector<QStringList>& blocks, LabelStock stock,
                        double offsetLeft, double offsetTop, const SheetLoop& loop)
{
    canvas.setMargins(0, 0, 0.15, 0);
    const LabelGeometry g = LabelGeometryOf(stock);
    const int perPage = g.columns * g.rows;
    int printed = 0;
    for (const QStringList& block : blocks) {
        if (!loop.keepGoing())
            break;
        const int slot = printed % perPage;
        if (printed > 0 && slot == 0)
            canvas.newPage();
        // Down a column first, then the next column.
        const int column = slot / g.rows;
        const int line = slot % g.rows;
        // This label's line limit is its right edge moved by the same left offset as its text. It
        // is cleared after the loop.
        KeepLinesOnLabel(canvas, g.labelRight(column) + offsetLeft);
        placeBlock(canvas, column * g.columnStep + offsetLeft + g.firstX, line * g.rowStep + offsetTop + g.firstY);
        // The bottom passed is the label's lower edge less LabelEdgeMargin. The name is built from
        // the 1-based slot on the page, the page number and the block's first line.
        PrintLabelLines(canvas, block, line * g.rowStep + offsetTop + g.labelTop + g.labelHeight - LabelEdgeMargin,
                        SheetLabelName(slot + 1, canvas.pageNumber(), block.value(0)));
        loop.printed(++printed);
    }
    canvas.setTextLimit(std::nullopt);
}

PostcardBlockTops PostcardTops(int card)
{
    return card == 0 ? PostcardBlockTops{1.75, 3.625} : PostcardBlockTops{5.75, 7.625};
}

void PrintAddressPostcards(ReportCanvas& canvas, const std::vector<QStringList>& blocks, bool response,
                           const std::optional<ReturnAddress>& returnAddress, const SheetLoop& loop)
{
    canvas.setMargins(0, 0, 0, 0);
    // With no return address this list is empty, so each card prints only the addressee.
    const QStringList church = returnAddress ? QStringList(returnAddress->begin(), returnAddress->end()) : QStringList();
    int printed = 0;
    for (const QStringList& block : blocks) {
        if (!loop.keepGoing())
            break;
        // Even counts use the upper card and odd counts the lower, so a new page starts at printed
        // = 2, 4 and so on.
        const int card = printed % 2;
        if (printed > 0 && card == 0)
            canvas.newPage();
        const PostcardBlockTops tops = PostcardTops(card);
        printBlock(canvas, PostcardUpperLeft, tops.upper, response ? block : church);
        printBlock(canvas, PostcardLowerLeft, tops.lower, response ? church : block);
        loop.printed(++printed);
    }
}

void PrintAddressEnvelopes(ReportCanvas& canvas, const std::vector<QStringList>& blocks, const qel::core::tEnvDef& layout,
                           const std::optional<ReturnAddress>& returnAddress,
                           const std::function<qel::ui::Answer(const QStringList&)>& askEach, const SheetLoop& loop)
{
    canvas.setPageSetup(WithEnvelopeFed(canvas.pageSetup(), layout));
    int printed = 0;
    for (const QStringList& block : blocks) {
        if (!loop.keepGoing())
            break;
        if (askEach) {
            const qel::ui::Answer answer = askEach(block);
            if (answer == qel::ui::Answer::Cancel)
                break;
            if (answer != qel::ui::Answer::Yes)
                continue;
        }
        // Skipped envelopes are not counted, so a page break comes only between envelopes actually
        // drawn.
        if (printed > 0)
            canvas.newPage();
        DrawEnvelope(canvas, layout, returnAddress, block);
        loop.printed(++printed);
    }
}

} // namespace qel::members
