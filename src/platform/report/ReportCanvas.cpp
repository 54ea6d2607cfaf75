/*
 * Records drawing calls as Primitives on the pages of a ReportDocument, with a text cursor that
 * moves line by line through a section bounded by the margins. Positions given to the canvas are
 * relative to the origin and the current column; offsetX and offsetY add these before an item is
 * stored, so stored items are in page inches. Pages open lazily on the first item. Fonts, images,
 * barcodes and vector drawings are added to the document and referred to by index. takeDocument
 * finishes the pages and hands the document over, leaving the canvas empty for the next one.
 */
#include "platform/report/ReportCanvas.h"

#include "platform/text/GuardedFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace qel::report {

namespace {

// Positions within a thousandth of an inch count as equal when lines are fitted.
constexpr double kEpsilon = 1e-6;
// Pictures are kept at no more than this resolution of the rectangle they fill.
constexpr double kPictureDpi = 300.0;
// A superscript's baseline is raised by this share of the normal font's ascent.
constexpr double kSuperscriptRaise = 0.4;

// Shade percentages stay within 0..100: 150 becomes 100, and -5 becomes 0, which means no shade.
int clampShade(int percent)
{
    return std::clamp(percent, 0, 100);
}

} // namespace

ReportCanvas::ReportCanvas(const PageSetup& setup)
    : setup_(setup)
{
    fontFamily_ = FontResolver::resolveFamily(fontName_);
    // setup_ must already be set because the right and bottom margins are measured from the page
    // size; home then puts the cursor at the section's top-left.
    setMargins(0.5, 0.5, 0.5, 0.5);
    home();
}

ReportDocument ReportCanvas::takeDocument()
{
    // Pending pages are finished before the move. The font-index cache is cleared along with the
    // document, because its indexes refer to the document just handed out.
    doc_.finishPages();
    ReportDocument result = std::move(doc_);
    doc_.clear();
    fontIndexes_.clear();
    pageOpen_ = false;
    return result;
}

// --- Page ---------------------------------------------------------------------------------

void ReportCanvas::setPageSetup(const PageSetup& setup)
{
    setup_ = setup;
    // A page that is open but still empty takes the new setup, so a change made just before
    // drawing applies to it; a page that already has items keeps its own setup.
    if (pageOpen_ && doc_.lastPage().items.empty())
        doc_.lastPage().setup = setup;
    // The right and bottom margins are measured from the new paper's edges.
    setMargins(marginTop_, marginBottom_, marginLeft_, marginRight_);
}

ReportPage& ReportCanvas::page()
{
    // Nothing is added to the document until the first item or page break.
    if (!pageOpen_) {
        doc_.addPage(setup_);
        pageOpen_ = true;
    }
    return doc_.lastPage();
}

void ReportCanvas::addItem(Primitive item)
{
    page().items.push_back(std::move(item));
}

void ReportCanvas::newPage()
{
    page();  // a page break before anything was drawn still leaves the first page behind it
    doc_.addPage(setup_);
    // Origin and column start over on each new page; margins, fonts and tabs carry over.
    originX_ = 0.0;
    originY_ = 0.0;
    column_ = 0;
    home();
}

int ReportCanvas::pageNumber() const
{
    // Before anything is drawn there is no page yet, but the canvas still reports page 1.
    return std::max(1, doc_.pageCount());
}

// --- Margins, origin, columns -----------------------------------------------------------------

void ReportCanvas::setMargins(double top, double bottom, double left, double right)
{
    // Margins are kept as distances from the edges and sections as positions. Right and bottom
    // come from the current page size, so an 8.5-inch-wide page with a 0.5 right margin puts
    // sectionRight_ at 8.0.
    marginTop_ = top;
    marginBottom_ = bottom;
    marginLeft_ = left;
    marginRight_ = right;
    sectionTop_ = top;
    sectionBottom_ = pageHeight() - bottom;
    sectionLeft_ = left;
    sectionRight_ = pageWidth() - right;
}

void ReportCanvas::setTopMargin(double inches)
{
    marginTop_ = inches;
    sectionTop_ = inches;
}

void ReportCanvas::setBottomMargin(double inches)
{
    marginBottom_ = inches;
    sectionBottom_ = pageHeight() - inches;
}

void ReportCanvas::setLeftMargin(double inches)
{
    marginLeft_ = inches;
    sectionLeft_ = inches;
}

void ReportCanvas::setRightMargin(double inches)
{
    marginRight_ = inches;
    sectionRight_ = pageWidth() - inches;
}

void ReportCanvas::setOrigin(double x, double y)
{
    originX_ = x;
    originY_ = y;
}

void ReportCanvas::setColumns(int count, double gap)
{
    // Between one and three columns: a count of 5 gives 3 and 0 gives 1. Negative gaps become 0,
    // and the cursor returns to the first column.
    columnCount_ = std::clamp(count, 1, 3);
    columnGap_ = std::max(0.0, gap);
    column_ = 0;
}

double ReportCanvas::columnWidth() const
{
    const double section = sectionRight_ - sectionLeft_;
    // The section minus the gaps, shared evenly. A 7.5-inch section with 3 columns and 0.25-inch
    // gaps gives (7.5 - 0.5) / 3, about 2.33 inches.
    return (section - columnGap_ * (columnCount_ - 1)) / columnCount_;
}

double ReportCanvas::offsetX() const
{
    // Column n starts n column widths plus n gaps to the right of the origin.
    return originX_ + column_ * (columnWidth() + columnGap_);
}

void ReportCanvas::nextColumn()
{
    // After the last column the flow goes to a new page, which starts over at column 0.
    if (column_ + 1 < columnCount_) {
        ++column_;
        home();
    } else {
        newPage();
    }
}

// --- Cursor and lines -----------------------------------------------------------------------------

void ReportCanvas::gotoXY(double x, double baseline)
{
    x_ = x;
    setY(baseline);
}

void ReportCanvas::home()
{
    x_ = sectionLeft_;
    lineTop_ = sectionTop_;
    lineTab_ = 0;
}

void ReportCanvas::newLine()
{
    // When the following line would not fit above the section bottom and another column is free,
    // the cursor moves to the top of the next column. In the last column lineTop_ keeps growing
    // past the bottom; newLine itself never starts a page.
    lineTop_ += lineHeight();
    x_ = sectionLeft_;
    lineTab_ = 0;
    if (column_ + 1 < columnCount_ && lineTop_ + lineHeight() > sectionBottom_ + kEpsilon) {
        ++column_;
        lineTop_ = sectionTop_;
    }
}

int ReportCanvas::linesLeft() const
{
    // Counts the whole lines that still fit. The epsilon keeps an exact fit from being lost to
    // rounding: 1.0 inch of room with 0.2-inch lines gives 5, not 4.
    const double room = sectionBottom_ - lineTop_;
    if (room <= 0)
        return 0;
    return static_cast<int>(std::floor(room / lineHeight() + kEpsilon));
}

double ReportCanvas::lineHeight() const
{
    double height = 0;
    // A fixed lines-per-inch overrides the font's own spacing, and the extra space is added either
    // way. For example, 6 lines per inch with 0.02 extra gives about 0.187 inch.
    if (linesPerInch_)
        height = 1.0 / *linesPerInch_;
    else
        height = baseMeasures().lineSpacing;
    return height + extraSpace_;
}

void ReportCanvas::setLinesPerInch(double lines)
{
    // Zero or a negative value returns to the font's own line spacing.
    if (lines > 0)
        linesPerInch_ = lines;
    else
        linesPerInch_.reset();
}

const FontMeasures& ReportCanvas::baseMeasures() const
{
    // The measures of the plain base font are cached; the font setters clear the cache so that the
    // next call measures again.
    if (!baseMeasures_)
        baseMeasures_ = fonts_.measures(fontFor(TextStyle{}));
    return *baseMeasures_;
}

double ReportCanvas::baselineOffset() const
{
    const FontMeasures& m = baseMeasures();
    // The baseline sits at the ascent plus half of any spare height, which centres the text in its
    // line. When the line is shorter than the font, the spare counts as 0.
    const double spare = lineHeight() - m.ascent - m.descent;
    return m.ascent + std::max(0.0, spare / 2.0);
}

// --- Fonts ------------------------------------------------------------------------------------------

void ReportCanvas::setFont(const QString& name, double points)
{
    setFontName(name);
    setFontSize(points);
}

void ReportCanvas::setFontName(const QString& name)
{
    fontName_ = name;
    fontFamily_ = FontResolver::resolveFamily(name);
    baseMeasures_.reset();
}

void ReportCanvas::setFontSize(double points)
{
    // Sizes of zero or less are ignored, and the previous size stays.
    if (points > 0) {
        fontSize_ = points;
        baseMeasures_.reset();
    }
}

ReportFont ReportCanvas::fontFor(const TextStyle& style, double points) const
{
    // The same font as for the style but at another point size; fitToLimit uses it when it shrinks
    // text.
    ReportFont font = fontFor(style);
    font.pointSize = points;
    return font;
}

ReportFont ReportCanvas::fontFor(const TextStyle& style) const
{
    ReportFont font;
    font.name = fontName_;
    font.family = fontFamily_;
    font.pointSize = fontSize_;
    font.bold = style.bold;
    font.italic = style.italic;
    font.underline = style.underline;
    font.superscript = style.superscript;
    return font;
}

int ReportCanvas::fontIndex(const ReportFont& font)
{
    // Each distinct font is added to the document once; later uses get its index from this cache.
    const auto found = fontIndexes_.constFind(font);
    if (found != fontIndexes_.constEnd())
        return found.value();
    const int index = doc_.addFont(font);
    fontIndexes_.insert(font, index);
    return index;
}

FontMeasures ReportCanvas::fontMeasures()
{
    return fonts_.measures(fontFor(style_));
}

double ReportCanvas::textWidth(const QString& text)
{
    // Works on a copy of the style, so measuring follows the style codes in the text without
    // changing the canvas's current style.
    TextStyle style = style_;
    double width = 0;
    for (const StyledRun& run : splitStyledRuns(text, style))
        width += fonts_.textWidth(fontFor(run.style), run.text);
    return width;
}

// --- Tabs -------------------------------------------------------------------------------------------

void ReportCanvas::clearTabs()
{
    tabs_.clear();
    tabLefts_.clear();
}

void ReportCanvas::setTabs(std::initializer_list<std::pair<double, double>> stops)
{
    clearTabs();
    for (const auto& [at, width] : stops)
        addTab(TabStop::at(at, width));
}

void ReportCanvas::addTab(const TabStop& stop)
{
    // A stop without a position starts where the previous stop ends, and the first such stop
    // starts at the section's left. For example, widths 1.0 and 2.0 after a 0.5 left margin start
    // at 0.5 and 1.5. The left edges are fixed when a stop is added, so a later margin change does
    // not move them.
    double left = sectionLeft_;
    if (stop.position)
        left = *stop.position;
    else if (!tabs_.empty())
        left = tabLefts_.back() + tabs_.back().width;
    tabs_.push_back(stop);
    tabs_.back().shade = clampShade(stop.shade);
    tabLefts_.push_back(left);
}

void ReportCanvas::setTabShade(int percent)
{
    for (TabStop& stop : tabs_)
        stop.shade = clampShade(percent);
}

void ReportCanvas::drawCell(int index)
{
    const TabStop& stop = tabs_[static_cast<size_t>(index)];
    // A cell with neither shade nor box lines draws nothing.
    if (stop.shade == 0 && stop.box == BoxLine::None)
        return;
    const double left = tabLefts_[static_cast<size_t>(index)];
    const double right = left + stop.width;
    // The cell spans the current line, from its top down by one line height. The shade is drawn
    // first so that the box lines lie on top of it.
    const double top = lineTop_;
    const double bottom = lineTop_ + lineHeight();
    if (stop.shade > 0)
        shadeRect(left, top, right, bottom, stop.shade);
    if (stop.box & BoxLine::Top)
        drawLine(left, top, right, top);
    if (stop.box & BoxLine::Bottom)
        drawLine(left, bottom, right, bottom);
    if (stop.box & BoxLine::Left)
        drawLine(left, top, left, bottom);
    if (stop.box & BoxLine::Right)
        drawLine(right, top, right, bottom);
}

// --- Text -------------------------------------------------------------------------------------------

double ReportCanvas::printSegment(const QString& text, double anchor, Justify justify, std::optional<int> tabIndex)
{
    TextStyle style = style_;
    std::vector<StyledRun> runs = splitStyledRuns(text, style);
    // Text made only of style codes prints nothing but still changes the style. A left-justified
    // segment then ends at its anchor; centred and right-justified ones leave the cursor where it
    // was.
    if (runs.empty()) {
        style_ = style;
        return justify == Justify::Left ? anchor : x_;
    }
    std::vector<double> widths;
    widths.reserve(runs.size());
    double total = 0;
    for (const StyledRun& run : runs) {
        widths.push_back(fonts_.textWidth(fontFor(run.style), run.text));
        total += widths.back();
    }
    double points = fontSize_;
    if (textLimit_) {
        fitToLimit(runs, widths, total, points, anchor, justify);
        if (runs.empty()) {
            style_ = style;
            return justify == Justify::Left ? anchor : x_;
        }
    }
    double left = anchor;
    // Centred text starts half its width left of the anchor, and right-justified text ends at the
    // anchor. For example, 2.0 inches of text centred on 4.0 starts at 3.0.
    if (justify == Justify::Center)
        left = anchor - total / 2.0;
    else if (justify == Justify::Right)
        left = anchor - total;

    // All runs share the line's baseline and height; superscript runs are raised by 0.4 of the
    // base font's ascent.
    const double baseline = offsetY() + y();
    const double height = lineHeight();
    const double pageLeft = offsetX();
    double runX = left;
    for (size_t i = 0; i < runs.size(); ++i) {
        const ReportFont font = fontFor(runs[i].style, points);
        Primitive item;
        item.kind = PrimitiveKind::Text;
        item.justify = justify;
        item.x = pageLeft + runX;
        item.y = baseline;
        if (font.superscript)
            item.y -= baseMeasures().ascent * kSuperscriptRaise;
        item.width = widths[i];
        item.height = height;
        // The anchor is stored in page inches as the x the text was justified on.
        item.anchor = pageLeft + anchor;
        item.font = fontIndex(font);
        item.tabIndex = tabIndex;
        item.text = runs[i].text;
        addItem(std::move(item));
        runX += widths[i];
    }
    // The style left by the last code in the text carries over to the next print.
    style_ = style;
    // The right end of the text, in section coordinates, becomes the cursor's x.
    return left + total;
}

void ReportCanvas::fitToLimit(std::vector<StyledRun>& runs, std::vector<double>& widths, double& total, double& points,
                              double anchor, Justify justify)
{
    const TextLimit& limit = *textLimit_;
    // Room runs from the anchor to the limit's right edge, doubled for centred text because it
    // spreads both ways. Right-justified text ends at the anchor, so it gets its full width when
    // the anchor is within the limit and no room otherwise.
    double room = limit.right - anchor;
    if (justify == Justify::Center)
        room *= 2.0;
    else if (justify == Justify::Right)
        room = room >= -kEpsilon ? total : 0.0;
    const auto measure = [&] {
        total = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            widths[i] = fonts_.textWidth(fontFor(runs[i].style, points), runs[i].text);
            total += widths[i];
        }
    };
    // The text first shrinks one point at a time, not below the smallest size: 10 pt with a 7.5 pt
    // floor tries 9, 8, then 7.5.
    while (total > room + kEpsilon && points > limit.smallestPoints + kEpsilon) {
        points = std::max(limit.smallestPoints, points - 1.0);
        measure();
    }
    if (total <= room + kEpsilon)
        return;
    // Counts the texts that still did not fit after shrinking and had to be cut.
    ++textsCut_;
    // Whole runs while they fit, then the letters of the next one that still do; a letter with its
    // marks is never split.
    double used = 0;
    size_t cut = 0;
    while (cut < runs.size() && used + widths[cut] <= room + kEpsilon)
        used += widths[cut++];
    StyledRun& run = runs[cut];
    const ReportFont font = fontFor(run.style, points);
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, run.text);
    qsizetype kept = 0;
    double keptWidth = 0;
    // Each grapheme boundary is measured as a whole prefix, so kerning is counted; the last prefix
    // that fits is kept.
    for (qsizetype end = letters.toNextBoundary(); end > 0; end = letters.toNextBoundary()) {
        const double width = fonts_.textWidth(font, run.text.left(end));
        if (used + width > room + kEpsilon)
            break;
        kept = end;
        keptWidth = width;
    }
    run.text.truncate(kept);
    widths[cut] = keptWidth;
    // A run left with no letters is dropped, so room for two whole runs and nothing of the third
    // keeps two runs.
    const size_t runsKept = kept > 0 ? cut + 1 : cut;
    runs.resize(runsKept);
    widths.resize(runsKept);
    total = used + keptWidth;
}

void ReportCanvas::print(const QString& text)
{
    // Without tabs the text continues at the cursor, and still records how many tabs came earlier
    // on the line.
    if (!text.contains(QLatin1Char('\t'))) {
        x_ = printSegment(text, x_, Justify::Left, lineTab_ > 0 ? std::optional<int>(lineTab_) : std::nullopt);
        return;
    }
    // The first piece follows the cursor. Each later piece moves to the next tab stop, draws its
    // cell and is justified in it: left at left plus margin, centred at the middle, right at right
    // minus margin. For example, a stop at 2.0 with width 1.0 and margin 0.1 right-justifies on
    // 2.9.
    const QStringList pieces = text.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            const int stopIndex = lineTab_++;
            if (stopIndex < tabCount()) {
                drawCell(stopIndex);
                const TabStop& stop = tabs_[static_cast<size_t>(stopIndex)];
                const double left = tabLefts_[static_cast<size_t>(stopIndex)];
                double anchor = left + stop.margin;
                if (stop.justify == Justify::Center)
                    anchor = left + stop.width / 2.0;
                else if (stop.justify == Justify::Right)
                    anchor = left + stop.width - stop.margin;
                // x_ is set first because a piece with no visible text returns x_ for centred and
                // right-justified stops; the cursor never ends left of the cell.
                x_ = left;
                const double end = printSegment(pieces[i], anchor, stop.justify, lineTab_);
                x_ = std::max(end, left);
                continue;
            }
            // Past the last stop the text simply follows what is already on the line.
        }
        x_ = printSegment(pieces[i], x_, Justify::Left, lineTab_ > 0 ? std::optional<int>(lineTab_) : std::nullopt);
    }
}

void ReportCanvas::println(const QString& text)
{
    // An empty line still moves the cursor down.
    if (!text.isEmpty())
        print(text);
    newLine();
}

void ReportCanvas::printLeft(double x, const QString& text)
{
    printAt(x, text, Justify::Left);
}

void ReportCanvas::printCenter(double x, const QString& text)
{
    printAt(x, text, Justify::Center);
}

void ReportCanvas::printRight(double x, const QString& text)
{
    printAt(x, text, Justify::Right);
}

void ReportCanvas::printAt(double x, const QString& text, Justify justify)
{
    // The cursor moves to the end of the text, whatever the justification.
    x_ = printSegment(text, x, justify, std::nullopt);
}

// --- Memo buffer -------------------------------------------------------------------------------------

void ReportCanvas::wrapMemo(MemoBuffer& memo)
{
    // Wrapping depends on the current font, so the same font reuses the earlier wrap.
    const ReportFont font = fontFor(style_);
    if (memo.wrapped_ && memo.wrapFont_ && *memo.wrapFont_ == font)
        return;

    // The part not printed yet is wrapped again; lines already printed stay printed.
    QString source;
    // A memo that is partly printed or already wrapped rejoins its unprinted lines, soft breaks
    // with a space and hard breaks with a newline, so its paragraphs survive the new wrap. A fresh
    // memo starts from its text with the style codes stripped.
    if (memo.next_ > 0 || memo.wrapped_) {
        for (qsizetype i = memo.next_; i < memo.lines_.size(); ++i) {
            source += memo.lines_[i];
            if (i + 1 < memo.lines_.size())
                source += memo.hardBreak_[i] ? QStringLiteral("\n") : QStringLiteral(" ");
        }
    } else {
        source = StyleCodes::strip(memo.text_);
    }
    memo.lines_.clear();
    memo.hardBreak_.clear();
    memo.next_ = 0;
    memo.wrapped_ = true;
    memo.wrapFont_ = font;

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList paragraphs = source.split(lineBreak);
    if (paragraphs.size() > 1 && paragraphs.back().isEmpty())
        paragraphs.removeLast();  // a final line break ends the last line, it adds none
    // An empty source gives no lines at all rather than one empty line.
    if (source.isEmpty())
        paragraphs.clear();

    // The wrap width is the memo's left-to-right span and is never negative.
    const double limit = std::max(0.0, memo.right_ - memo.left_);
    const double space = fonts_.textWidth(font, QStringLiteral(" "));
    auto addLine = [&memo](const QString& line, bool hard) {
        memo.lines_.append(line);
        memo.hardBreak_.append(hard);
    };
    for (const QString& paragraph : paragraphs) {
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString line;
        double lineWidth = 0;
        for (const QString& word : words) {
            const double wordWidth = fonts_.textWidth(font, word);
            // A word joins the line, after one space, while the line stays within the width. Runs
            // of spaces collapse because empty words are skipped.
            if (!line.isEmpty() && lineWidth + space + wordWidth <= limit + kEpsilon) {
                line += QLatin1Char(' ') + word;
                lineWidth += space + wordWidth;
                continue;
            }
            if (!line.isEmpty())
                addLine(line, false);
            line.clear();
            lineWidth = 0;
            if (wordWidth <= limit + kEpsilon) {
                line = word;
                lineWidth = wordWidth;
                continue;
            }
            // A word wider than the memo is broken where it reaches the right limit.
            for (const QChar ch : word) {
                const double charWidth = fonts_.textWidth(font, QString(ch));
                // A line always keeps at least one letter, even when that letter alone is wider
                // than the memo.
                if (!line.isEmpty() && lineWidth + charWidth > limit + kEpsilon) {
                    addLine(line, false);
                    line.clear();
                    lineWidth = 0;
                }
                line += ch;
                lineWidth += charWidth;
            }
        }
        // Every paragraph ends with a hard break; an empty paragraph gives an empty line.
        addLine(line, true);
    }
}

int ReportCanvas::memoLinesLeft(MemoBuffer& memo)
{
    wrapMemo(memo);
    // The lines that are wrapped but not printed yet.
    return static_cast<int>(memo.lines_.size()) - memo.next_;
}

int ReportCanvas::printMemo(MemoBuffer& memo, std::optional<int> maxLines)
{
    const int available = memoLinesLeft(memo);
    // maxLines is clamped between 0 and the lines left; without it, every line left is printed.
    const int count = maxLines ? std::clamp(*maxLines, 0, available) : available;
    double anchor = memo.left_;
    if (memo.justify_ == Justify::Center)
        anchor = (memo.left_ + memo.right_) / 2.0;
    else if (memo.justify_ == Justify::Right)
        anchor = memo.right_;
    for (int i = 0; i < count; ++i) {
        // Each printed line moves the memo's next line on, so a later call continues where this
        // one stopped. Empty lines still take up a line.
        const QString& line = memo.lines_[memo.next_++];
        ++memo.printed_;
        if (!line.isEmpty())
            printSegment(line, anchor, memo.justify_, std::nullopt);
        newLine();
    }
    return count;
}

// --- Graphics ------------------------------------------------------------------------------------------

void ReportCanvas::drawLine(double x1, double y1, double x2, double y2)
{
    Primitive item;
    item.kind = PrimitiveKind::Line;
    // Both ends are given relative to the origin and column, and both are offset the same way.
    item.x = offsetX() + x1;
    item.y = offsetY() + y1;
    item.x2 = offsetX() + x2;
    item.y2 = offsetY() + y2;
    item.penWidth = penWidth_;
    addItem(std::move(item));
}

void ReportCanvas::drawRect(double x1, double y1, double x2, double y2)
{
    drawRoundRect(x1, y1, x2, y2, 0.0, 0.0);
}

void ReportCanvas::drawRoundRect(double x1, double y1, double x2, double y2, double cornerWidth, double cornerHeight)
{
    Primitive item;
    item.kind = PrimitiveKind::Rect;
    // The corners may come in any order; the rectangle is stored by its top-left corner with a
    // positive size.
    item.x = offsetX() + std::min(x1, x2);
    item.y = offsetY() + std::min(y1, y2);
    item.width = std::abs(x2 - x1);
    item.height = std::abs(y2 - y1);
    item.penWidth = penWidth_;
    item.cornerWidth = cornerWidth;
    item.cornerHeight = cornerHeight;
    addItem(std::move(item));
}

void ReportCanvas::shadeRect(double x1, double y1, double x2, double y2, int percent)
{
    // A zero shade records no item at all.
    if (clampShade(percent) == 0)
        return;
    Primitive item;
    item.kind = PrimitiveKind::Shade;
    item.x = offsetX() + std::min(x1, x2);
    item.y = offsetY() + std::min(y1, y2);
    item.width = std::abs(x2 - x1);
    item.height = std::abs(y2 - y1);
    item.shade = static_cast<quint8>(clampShade(percent));
    addItem(std::move(item));
}

void ReportCanvas::noteName(const QString& heading, const QString& name)
{
    // Names are grouped under their heading, with headings kept in the order they were first
    // noted.
    for (auto& [noted, names] : namesNoted_)
        if (noted == heading) {
            names << name;
            return;
        }
    namesNoted_.append({heading, {name}});
}

QStringList ReportCanvas::namesNoted() const
{
    // A long run names the first few and counts the rest, so that the message stays readable.
    constexpr qsizetype NamedAtMost = 20;
    QStringList lines;
    for (const auto& [heading, names] : namesNoted_) {
        // For example, 23 names under one heading give the first 20 names followed by " and 3
        // more".
        QString line = heading + QStringLiteral(": ") + names.first(std::min(names.size(), NamedAtMost)).join(QStringLiteral(", "));
        if (names.size() > NamedAtMost)
            line += QStringLiteral(" and %1 more").arg(names.size() - NamedAtMost);
        lines << line;
    }
    return lines;
}

std::optional<QByteArray> ReportCanvas::readPicture(const QString& path, const qel::text::FileKind& kind)
{
    // A missing file is left out silently; any other read failure is reported through leaveOut
    // with the reader's message.
    qel::text::FileRead file = qel::text::readGuardedFile(path, kind);
    if (file)
        return std::move(file.bytes);
    if (!file.missing())
        leaveOut(file.message);
    return std::nullopt;
}

std::optional<QSize> ReportCanvas::pictureSize(const QByteArray& picture)
{
    QBuffer buffer;
    buffer.setData(picture);
    QImageReader reader(&buffer);
    // The size is asked of the reader without reading the image; an unreadable or unknown format
    // gives nothing.
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    return size;
}

bool ReportCanvas::drawPicture(const QByteArray& picture, double x1, double y1, double x2, double y2, PictureFit fit)
{
    QBuffer buffer;
    buffer.setData(picture);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid())
        return false;
    // Decode no finer than the page needs: a directory of a thousand camera pictures must fit
    // in memory and in the PDF.
    const QSize wanted(static_cast<int>(std::ceil(std::abs(x2 - x1) * kPictureDpi)),
                       static_cast<int>(std::ceil(std::abs(y2 - y1) * kPictureDpi)));
    if (size.width() > wanted.width() && size.height() > wanted.height() && !wanted.isEmpty())
        reader.setScaledSize(size.scaled(wanted, Qt::KeepAspectRatioByExpanding));
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    // The decoded image goes through the same placement as a QImage passed in directly.
    drawPicture(image, x1, y1, x2, y2, fit);
    return true;
}

void ReportCanvas::drawPicture(const QImage& image, double x1, double y1, double x2, double y2, PictureFit fit)
{
    if (image.isNull())
        return;
    double left = std::min(x1, x2);
    double top = std::min(y1, y2);
    double width = std::abs(x2 - x1);
    double height = std::abs(y2 - y1);
    // KeepAspect fits the image inside the box and centres it. For example, a 400x200-pixel image
    // in a 2x2-inch box becomes 2x1 inches and is placed 0.5 inch below the top.
    if (fit == PictureFit::KeepAspect && image.width() > 0 && image.height() > 0) {
        const double scale = std::min(width / image.width(), height / image.height());
        const double w = image.width() * scale;
        const double h = image.height() * scale;
        left += (width - w) / 2.0;
        top += (height - h) / 2.0;
        width = w;
        height = h;
    }
    Primitive item;
    item.kind = PrimitiveKind::Image;
    item.x = offsetX() + left;
    item.y = offsetY() + top;
    item.width = width;
    item.height = height;
    item.resource = doc_.addImage(image);
    addItem(std::move(item));
}

void ReportCanvas::drawVector(VectorDrawing drawing, double x1, double y1, double x2, double y2)
{
    Primitive item;
    item.kind = PrimitiveKind::Vector;
    item.x = offsetX() + std::min(x1, x2);
    item.y = offsetY() + std::min(y1, y2);
    item.width = std::abs(x2 - x1);
    item.height = std::abs(y2 - y1);
    item.resource = doc_.addVectorDrawing(std::move(drawing));
    addItem(std::move(item));
}

bool ReportCanvas::printBarcode(double x, double top, const QString& data, const BarcodeStyle& barcodeStyle, Justify justify,
                                QString* error)
{
    // The encoding carries either a shape or an error; the error is passed to the caller only when
    // error is not null.
    BarcodeEncoding encoding = encodeBarcode(data, barcodeStyle);
    if (!encoding.shape) {
        if (error)
            *error = encoding.error;
        return false;
    }
    // The width comes from the encoding and the height from the style; x is justified the same way
    // as text.
    const double width = encoding.shape->width;
    double left = x;
    if (justify == Justify::Center)
        left = x - width / 2.0;
    else if (justify == Justify::Right)
        left = x - width;

    Primitive item;
    item.kind = PrimitiveKind::Barcode;
    item.x = offsetX() + left;
    item.y = offsetY() + top;
    item.width = width;
    item.height = barcodeStyle.height;
    item.resource = doc_.addBarcode(std::move(*encoding.shape));
    addItem(std::move(item));

    if (barcodeStyle.readableText && !encoding.readableText.isEmpty()) {
        // The readable text is centred under the bars, on a line whose top is the barcode's
        // bottom. The cursor and line top are put back afterwards, so the barcode leaves the text
        // flow where it was.
        const double savedX = x_;
        const double savedTop = lineTop_;
        setLineTop(top + barcodeStyle.height);
        printSegment(encoding.readableText, left + width / 2.0, Justify::Center, std::nullopt);
        x_ = savedX;
        lineTop_ = savedTop;
    }
    return true;
}

} // namespace qel::report
