/*
 * Lays out and prints a name tag on a ReportCanvas. startTag sets the page, font, margins, text
 * cut-off and optional border for the stock chosen in the settings. The lines come from
 * NameTagLines or from typed text, and FitNameWidth shrinks the font until the wider line fits.
 * The lines are then printed centred on NameTagFrame::X, and the styles are switched off. A given
 * NameTagWidth replaces the canvas's own measuring, and the same measure is passed down, so
 * fitting and choosing the wider line agree.
 */
#include "attendance/entry/NameTagLayout.h"

#include "core/settings/tDymoInfo.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "platform/report/ReportCanvas.h"

#include <algorithm>

using namespace qel::members;

using qel::core::tDymoInfo;
using qel::core::tFontSpec;
using qel::report::ReportCanvas;

namespace qel::attendance {

namespace {

// A size in the settings outside the stocks falls back to stock 0, so NameTagPapers is never
// indexed past its three entries.
int nameTagStock(const tDymoInfo& info)
{
    const int size = info.NameTagLabelSize();
    return size >= 0 && size < int(NameTagPapers.size()) ? size : 0;
}

// The settings' font; a record without one (zeros) prints in the default font of a new record.
tFontSpec tagFont(const tDymoInfo& info)
{
    tFontSpec font = info.NameTagFont();
    if (font.Name.trimmed().isEmpty())
        font.Name = QStringLiteral("Times New Roman");
    if (font.PointSize <= 0)
        font.PointSize = 48;
    return font;
}

void setTagFont(ReportCanvas& canvas, const tFontSpec& font, int points)
{
    canvas.setFont(font.Name, points);
    canvas.setBold(font.Style & tFontSpec::fsBold);
    canvas.setItalic(font.Style & tFontSpec::fsItalic);
    canvas.setUnderline(font.Style & tFontSpec::fsUnderline);
}

void stylesOff(ReportCanvas& canvas)
{
    canvas.setBold(false);
    canvas.setItalic(false);
    canvas.setUnderline(false);
}

NameTagWidth measureWith(ReportCanvas& canvas, const NameTagWidth& width)
{
    // An empty function means measure with the canvas; the lambda holds the canvas by reference,
    // so it is valid only while the canvas lives.
    return width ? width : NameTagWidth([&canvas](const QString& text) { return canvas.textWidth(text); });
}

// The page, the font, no margins and the border: what every tag starts with.
NameTagFrame startTag(ReportCanvas& canvas, const tDymoInfo& info)
{
    const int size = nameTagStock(info);
    canvas.setPageSetup(NameTagPage(size));
    const tFontSpec font = tagFont(info);
    setTagFont(canvas, font, font.PointSize);
    canvas.useFontLineHeight();
    canvas.clearTabs();
    canvas.setMargins(0, 0, 0, 0);
    canvas.home();
    // A name still too wide at the smallest size is cut where the text width ends.
    canvas.setTextLimit(ReportCanvas::TextLimit{NameTagFrame::X + NameTagTextWidth / 2.0, NameTagSmallestPoints});
    const NameTagFrame frame = NameTagFrameOf(size);
    if (info.NameTagPrintBorder()) {
        canvas.setPenWidth(NameTagFrame::PenWidth);
        const QRectF& b = frame.border;
        // The border's corners are passed as coordinates; for stock 1 they are left 0.25, top 0.1,
        // right 3.725 and bottom 2.145 inches.
        canvas.drawRoundRect(b.left(), b.top(), b.right(), b.bottom(), NameTagFrame::CornerSize,
                             NameTagFrame::CornerSize);
    }
    return frame;
}

// The wider of two lines; the first when they are as wide.
const QString& widerLine(const QStringList& lines, const NameTagWidth& measure)
{
    return measure(lines[0]) >= measure(lines[1]) ? lines[0] : lines[1];
}

void printTwoLines(ReportCanvas& canvas, const QStringList& lines, double firstBaseline)
{
    // Y goes half a line height above firstBaseline. For the default stock (P 1.0, R 0.265) that
    // is 1.265 inches less half a line. newLine then moves down one line height for the second
    // line.
    canvas.setY(firstBaseline - canvas.lineHeight() / 2.0);
    canvas.printCenter(NameTagFrame::X, lines[0]);
    canvas.newLine();
    canvas.printCenter(NameTagFrame::X, lines[1]);
}

void printOneLine(ReportCanvas& canvas, const NameTagFrame& frame, const QString& line)
{
    // The line's top sits half a line height above P, which centres the single line on P.
    canvas.setLineTop(frame.P - canvas.lineHeight() / 2.0);
    canvas.printCenter(NameTagFrame::X, line);
    canvas.newLine();
}

} // namespace

NameTagFrame NameTagFrameOf(int size)
{
    switch (size) {
    // Sizes 1 and 2 differ only in the border's bottom; every other size, 0 and out-of-range
    // values included, gets the default frame.
    case 1: return {QRectF(QPointF(0.25, 0.1), QPointF(3.725, 2.145)), 1.1, 0.245};
    case 2: return {QRectF(QPointF(0.25, 0.1), QPointF(3.725, 2.16)), 1.1, 0.245};
    default: return {QRectF(QPointF(0.24, 0.1), QPointF(3.725, 2.0)), 1.0, 0.265};
    }
}

qel::report::PageSetup NameTagPage(int size)
{
    const char* paper = NameTagPapers[size >= 0 && size < int(NameTagPapers.size()) ? size : 0];
    return qel::report::PageSetup::fromPaper(*qel::report::findPaperSize(QLatin1String(paper)),
                                             qel::report::Orientation::Landscape);
}

qel::report::PrinterChoice NameTagPrinterChoice(const tDymoInfo& info)
{
    return LabelPrinterChoice(info, QLatin1String(NameTagPapers[nameTagStock(info)]), info.NameTagLabelSource());
}

QStringList NameTagLines(const tDymoInfo& info, const NameTagPerson& person)
{
    // A stored format outside 0..3 is clamped, so 7 acts as 3 ("First Name Only") and -1 acts as
    // 0.
    const int format = std::clamp<int>(info.NameTagNameFormat(), 0, int(NameTagFormatNames.size()) - 1);
    // Formats 0 and 2 use the goes-by name and 1 and 3 the first name; only 0 and 1 add the last
    // name as a second line.
    const bool goesBy = format == 0 || format == 2;
    QString first = goesBy ? person.goesBy : person.firstName;
    if (info.NameTagIncludeTitle() && !person.title.trimmed().isEmpty())
        first = person.title.trimmed() + QLatin1Char(' ') + first;
    if (format <= 1)
        return {first, person.lastName};
    return {first};
}

QStringList NameTagMemoLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only trailing blank lines are dropped: "Ann\n\nLee\n\n" splits into five parts and ends as
    // "Ann", "", "Lee".
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

int FitNameWidth(ReportCanvas& canvas, const tDymoInfo& info, const QString& text, const NameTagWidth& width)
{
    const NameTagWidth measure = measureWith(canvas, width);
    const tFontSpec font = tagFont(info);
    int points = font.PointSize;
    setTagFont(canvas, font, points);
    // A long typed line would otherwise shrink to nothing.
    while (measure(text) > NameTagTextWidth && points > NameTagSmallestPoints) {
        // Steps of 2 points, held at the floor: from 48 the sizes go 46, 44 and so on down to 8,
        // and from 9 the next step goes straight to 8.
        points = std::max(NameTagSmallestPoints, points - 2);
        setTagFont(canvas, font, points);
    }
    return points;
}

void PrintFromList(ReportCanvas& canvas, const tDymoInfo& info, const NameTagPerson& person, const NameTagWidth& width)
{
    const NameTagWidth measure = measureWith(canvas, width);
    const NameTagFrame frame = startTag(canvas, info);
    const QStringList lines = NameTagLines(info, person);
    if (lines.size() == 2) {
        // The font is fitted to the wider line, so both lines print at the same size; the returned
        // size is not needed because the canvas keeps the font.
        FitNameWidth(canvas, info, widerLine(lines, measure), measure);
        printTwoLines(canvas, lines, frame.R + frame.P);
    } else {
        FitNameWidth(canvas, info, lines[0], measure);
        printOneLine(canvas, frame, lines[0]);
    }
    stylesOff(canvas);
}

void PrintFreeName(ReportCanvas& canvas, const tDymoInfo& info, const QStringList& lines, const NameTagWidth& width)
{
    if (lines.isEmpty() || lines.size() > 2)
        return;
    const NameTagWidth measure = measureWith(canvas, width);
    const NameTagFrame frame = startTag(canvas, info);
    if (lines.size() == 2) {
        FitNameWidth(canvas, info, widerLine(lines, measure), measure);
        // Typed two-line tags start 0.0563 inches lower than list tags, and one more newLine
        // follows the second line.
        printTwoLines(canvas, lines, frame.R + frame.P + 0.0563);
        canvas.newLine();
    } else {
        FitNameWidth(canvas, info, lines[0], measure);
        printOneLine(canvas, frame, lines[0]);
    }
    stylesOff(canvas);
}

} // namespace qel::attendance
