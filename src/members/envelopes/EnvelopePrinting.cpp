/*
 * Draws envelopes, a return address alone, a test envelope and single address labels on a
 * ReportCanvas, and builds the page setups and printer choices they print on. Each envelope block
 * sets its font through SetEnvelopeFont, places itself by setting the margins and homing the
 * cursor (startBlock), prints its lines and then clears bold, italic and underline, so the next
 * block starts plain. Label pages and label printer choices both take their paper name from
 * labelPaper, so a label is drawn and printed on the same stock.
 */
#include "members/envelopes/EnvelopePrinting.h"

#include "core/settings/tDymoInfo.h"
#include "members/envelopes/LabelLines.h"
#include "platform/report/PrinterSetup.h"
#include "platform/report/ReportCanvas.h"

namespace qel::members {

using namespace qel::core;
using qel::report::ReportCanvas;

namespace {

// Called after each block and at the start of SetEnvelopeFont, so a style from one font never
// carries into the next.
void stylesOff(ReportCanvas& canvas)
{
    canvas.setBold(false);
    canvas.setItalic(false);
    canvas.setUnderline(false);
}

// Lines from the top-left corner of a block at `top`, `left` inches.
void startBlock(ReportCanvas& canvas, double top, double left)
{
    canvas.setTopMargin(top);
    canvas.setLeftMargin(left);
    // Homing after the margins are set puts the cursor at the block's new corner; otherwise the
    // next println would go on from wherever the previous block ended.
    canvas.home();
}

// The first line in the return name font, the others in the return address font.
void drawReturnBlock(ReportCanvas& canvas, const tEnvDef& layout, const QStringList& lines)
{
    SetEnvelopeFont(canvas, layout.ReturnNameFont());
    startBlock(canvas, layout.ReturnTop(), layout.ReturnLeft());
    // value(0) gives an empty string for an empty list, so an empty list still prints one blank
    // name line.
    canvas.println(lines.value(0));
    SetEnvelopeFont(canvas, layout.ReturnAddressFont());
    for (qsizetype line = 1; line < lines.size(); ++line)
        canvas.println(lines[line]);
    stylesOff(canvas);
}

const char* labelPaper(AddressLabelSize size)
{
    // Only OneEighthByThreeHalf gets the address paper; every other value gets the return-address
    // paper.
    return size == AddressLabelSize::OneEighthByThreeHalf ? "30252 Address" : "30330 Return Address";
}

} // namespace

qel::report::PageSetup WithEnvelopeFed(const qel::report::PageSetup& sheet, const tEnvDef& layout)
{
    using qel::report::Feed;
    // Any feed position other than fpLeft or fpRight becomes Feed::Center.
    const Feed feed = layout.FeedPosition() == tEnvDef::fpLeft    ? Feed::Left
                      : layout.FeedPosition() == tEnvDef::fpRight ? Feed::Right
                                                                  : Feed::Center;
    return sheet.withFedStock(*qel::report::findPaperSize(QStringLiteral("Envelope #10")), feed);
}

qel::report::PageSetup EnvelopePage(const tEnvDef& layout)
{
    qel::report::PageSetup page;
    // Only orPortrait gives Portrait; every other orientation value prints landscape.
    page.orientation = layout.Orientation() == tEnvDef::orPortrait ? qel::report::Orientation::Portrait
                                                                   : qel::report::Orientation::Landscape;
    return WithEnvelopeFed(page, layout);
}

void SetEnvelopeFont(ReportCanvas& canvas, const tFontSpec& font)
{
    stylesOff(canvas);
    canvas.setFont(font.Name, font.PointSize);
    // Each flag comes from its own bit of Style: a Style with fsBold and fsUnderline set prints
    // bold, underlined and not italic.
    canvas.setBold(font.Style & tFontSpec::fsBold);
    canvas.setItalic(font.Style & tFontSpec::fsItalic);
    canvas.setUnderline(font.Style & tFontSpec::fsUnderline);
}

void DrawEnvelope(ReportCanvas& canvas, const tEnvDef& layout, const std::optional<ReturnAddress>& returnAddress,
                  const QStringList& delivery)
{
    // The return block comes first and ends with stylesOff; all four slots of ReturnAddress become
    // lines, blank ones included.
    if (returnAddress)
        drawReturnBlock(canvas, layout, QStringList(returnAddress->begin(), returnAddress->end()));
    SetEnvelopeFont(canvas, layout.DeliveryFont());
    startBlock(canvas, layout.DeliveryTop(), layout.DeliveryLeft());
    for (const QString& line : delivery)
        canvas.println(line);
    stylesOff(canvas);
}

void DrawReturnAddress(ReportCanvas& canvas, const tEnvDef& layout, const ReturnAddress& returnAddress)
{
    drawReturnBlock(canvas, layout, QStringList(returnAddress.begin(), returnAddress.end()));
}

void DrawTestEnvelope(ReportCanvas& canvas, const tEnvDef& layout)
{
    // The test draws the return block only when the layout prints one, then passes nullopt so
    // DrawEnvelope draws only the four delivery lines.
    if (layout.PrintReturnAddress()) {
        drawReturnBlock(canvas, layout,
                        {QStringLiteral("Test Return Address Line 1"), QStringLiteral("Test Return Address Line 2"),
                         QStringLiteral("Test Return Address Line 3")});
    }
    QStringList delivery;
    for (int line = 1; line <= 4; ++line)
        delivery << QStringLiteral("Test Delivery Address Line %1").arg(line);
    DrawEnvelope(canvas, layout, std::nullopt, delivery);
}

qel::report::PageSetup AddressLabelPage(AddressLabelSize size)
{
    return qel::report::PageSetup::fromPaper(*qel::report::findPaperSize(QLatin1String(labelPaper(size))),
                                             qel::report::Orientation::Landscape);
}

void DrawAddressLabel(ReportCanvas& canvas, AddressLabelSize size, const QStringList& lines, bool hasSecondStreetLine,
                      int keptAtBottom)
{
    // The font is set before stylesOff, so each label starts in plain 12-point type whatever the
    // previous label used.
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    stylesOff(canvas);
    // The first margin is the top and the third the left: the larger stock takes 0.115 inch from
    // the top instead of 0.2 when the street has a second line, and 0.4 from the left; the smaller
    // stock takes none from the top and 0.25 from the left.
    if (size == AddressLabelSize::OneEighthByThreeHalf)
        canvas.setMargins(hasSecondStreetLine ? 0.115 : 0.2, 0, 0.4, 0);
    else
        canvas.setMargins(0, 0, 0.25, 0);
    canvas.home();
    // Each label is one page of the roll, so lines end by its width less LabelEdgeMargin, the
    // block ends by its height less LabelEdgeMargin, and left-out lines are named by page number
    // and first line, as in "Label 3 (John Smith)".
    KeepLinesOnLabel(canvas, canvas.pageWidth());
    // A label is a page of the roll.
    PrintLabelLines(canvas, lines, canvas.pageHeight() - LabelEdgeMargin,
                    QStringLiteral("Label %1 (%2)").arg(canvas.pageNumber()).arg(lines.value(0)), keptAtBottom);
}

qel::report::PrinterChoice LabelPrinterChoice(const tDymoInfo& info)
{
    // The stored size and source go through the int overload.
    return LabelPrinterChoice(info, info.AddressLabelSize(), info.AddressLabelSource());
}

qel::report::PrinterChoice LabelPrinterChoice(const tDymoInfo& info, int size, int source)
{
    // Only size 1 picks the larger stock; every other value, out-of-range ones included, picks the
    // smaller stock.
    return LabelPrinterChoice(info, QLatin1String(labelPaper(size == 1 ? AddressLabelSize::OneEighthByThreeHalf
                                                                      : AddressLabelSize::ThreeQuarterByTwo)),
                              source);
}

qel::report::PrinterChoice LabelPrinterChoice(const tDymoInfo& info, const QString& paperName, int source)
{
    // Starting from the current choice means that when no installed printer's name contains the
    // stored name, the current printer stays.
    qel::report::PrinterChoice choice = qel::report::currentPrinterChoice();
    if (const auto found = qel::report::findPrinterContaining(info.LabelPrinterName()))
        choice.printerName = *found;
    choice.paperName = paperName;
    static const char* const bins[] = {"Automatic", "Left", "Right"};
    // bins holds the printer's bin names, which are not the displayed roll names; a source outside
    // 0 to 2, such as 5, falls back to "Automatic".
    choice.binName = QLatin1String(bins[source >= 0 && source <= 2 ? source : 0]);
    choice.orientation = qel::report::Orientation::Landscape;
    return choice;
}

} // namespace qel::members
