#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/report/BarcodeEncoder.h"
#include "platform/report/FontResolver.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/PageSetup.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/StyleCodes.h"
#include "platform/report/TabStop.h"
#include "platform/text/GuardedFile.h"

namespace qel::report {

enum class PictureFit : quint8 { Stretch, KeepAspect };

// The surface every printout draws on. All lengths are inches, fonts are points.
//
// Page and section: the page has margins; setting them makes the page section (the area lines
// are printed in) the margin box. The section's top, left, right and bottom can then be moved on
// their own, also in the middle of a page. Horizontal and vertical positions are measured from
// the report origin, which starts at the page's top-left corner; setOrigin shifts every later
// position (labels, cards) and a new page puts it back to (0, 0).
//
// Lines: the cursor stands on a line of the section. The line has a top and a height (from the
// font, or fixed by setLinesPerInch, plus any extra space); text sits on its baseline (y()).
// print() writes on the current line and leaves the cursor after the text; newLine() goes to the
// next line at the section's left edge; println() does both. linesLeft() counts the whole lines
// that still fit between the current line's top and the section bottom, the current line
// included. The canvas never starts a page by itself: callers test linesLeft() and print their
// own page heading after newPage().
//
// Columns: setColumns(n, gap) splits the section into n columns. When a line runs past the
// section bottom, newLine() continues at the top of the next column; in the last column the line
// just moves down (linesLeft() becomes 0) and the caller starts the new page, which begins again
// in the first column. Positions inside a column are the positions of the first column.
//
// Tab stops: each "\t" in printed text moves to the next stop of the line; the text up to the
// next "\t" fills that cell, justified in it. A cell draws its shading and box lines over the
// whole line height when the tab reaches it, even when its text is empty.
//
// Styles: bold, italic, underline and superscript are switched by the setters or by the codes
// of StyleCodes inside a text; a code stays in force after the text, like the setter would.
//
// Drawing is recorded into a ReportDocument of pages of primitives; back ends render that. The
// first page is made by the first thing drawn, so a report that draws nothing has no pages.

// The character that moves printed text on to the next tab stop.
inline const QString Tab = QStringLiteral("\t");

class ReportCanvas {
public:
    explicit ReportCanvas(const PageSetup& setup = PageSetup());
    ReportCanvas(const ReportCanvas&) = delete;
    ReportCanvas& operator=(const ReportCanvas&) = delete;

    const ReportDocument& document() const { return doc_; }
    ReportDocument takeDocument();
    // Finished pages go to `sink` and are released (see ReportDocument::setPageSink); the last
    // one goes when the document is taken.
    void setPageSink(ReportDocument::PageSink sink) { doc_.setPageSink(std::move(sink)); }
    // Finished pages are packed (see ReportDocument::packFinishedPages); the last one when the
    // document is taken.
    void packFinishedPages() { doc_.packFinishedPages(); }

    // Page.
    // The paper of the next page, and of the current one while nothing is on it; the margins stay
    // and the section becomes the margin box of the new paper.
    void setPageSetup(const PageSetup& setup);
    const PageSetup& pageSetup() const { return setup_; }
    double pageWidth() const { return setup_.width(); }
    double pageHeight() const { return setup_.height(); }
    void newPage();
    int pageNumber() const;  // 1-based number of the current page

    // Margins and page section.
    void setMargins(double top, double bottom, double left, double right);
    void setTopMargin(double inches);
    void setBottomMargin(double inches);
    void setLeftMargin(double inches);
    void setRightMargin(double inches);
    double topMargin() const { return marginTop_; }
    double bottomMargin() const { return marginBottom_; }
    double leftMargin() const { return marginLeft_; }
    double rightMargin() const { return marginRight_; }
    void setSectionTop(double inches) { sectionTop_ = inches; }
    void setSectionLeft(double inches) { sectionLeft_ = inches; }
    void setSectionRight(double inches) { sectionRight_ = inches; }
    void setSectionBottom(double inches) { sectionBottom_ = inches; }
    double sectionTop() const { return sectionTop_; }
    double sectionLeft() const { return sectionLeft_; }
    double sectionRight() const { return sectionRight_; }
    double sectionBottom() const { return sectionBottom_; }

    // Report origin.
    void setOrigin(double x, double y);
    void setOriginX(double x) { originX_ = x; }
    void setOriginY(double y) { originY_ = y; }
    double originX() const { return originX_; }
    double originY() const { return originY_; }

    // Columns of the section.
    void setColumns(int count, double gap);
    int columns() const { return columnCount_; }
    int column() const { return column_; }  // 0-based
    double columnWidth() const;
    void nextColumn();  // top of the next column; from the last column a new page

    // Cursor.
    double x() const { return x_; }
    double y() const { return lineTop_ + baselineOffset(); }  // baseline of the current line
    double lineTop() const { return lineTop_; }
    double lineBottom() const { return lineTop_ + lineHeight(); }
    void setX(double x) { x_ = x; }
    void setY(double baseline) { lineTop_ = baseline - baselineOffset(); }
    void setLineTop(double top) { lineTop_ = top; }
    void gotoXY(double x, double baseline);
    void home();  // section left, first line of the section (of the column)
    void newLine();
    void moveDown(double inches) { lineTop_ += inches; }  // negative moves up
    int linesLeft() const;

    // Line spacing.
    double lineHeight() const;
    void setLinesPerInch(double lines);
    void useFontLineHeight() { linesPerInch_.reset(); }
    void setExtraSpace(double inches) { extraSpace_ = inches; }  // added to every line's height
    double extraSpace() const { return extraSpace_; }

    // Font.
    void setFont(const QString& name, double points);
    void setFontName(const QString& name);
    void setFontSize(double points);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    void setBold(bool on) { style_.bold = on; }
    void setItalic(bool on) { style_.italic = on; }
    void setUnderline(bool on) { style_.underline = on; }
    void setSuperscript(bool on) { style_.superscript = on; }
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style) { style_ = style; }
    ReportFont currentFont() const { return fontFor(style_); }
    FontMeasures fontMeasures();
    // Width of a text in the current font and styles, with its style codes honoured.
    double textWidth(const QString& text);

    // Tab stops.
    void clearTabs();
    void addTab(const TabStop& stop);
    // Replaces the stops by left-justified ones, each a position and a width in inches.
    void setTabs(std::initializer_list<std::pair<double, double>> stops);
    void setTabShade(int percent);  // every stop defined now
    int tabCount() const { return static_cast<int>(tabs_.size()); }
    const TabStop& tab(int index) const { return tabs_.at(static_cast<size_t>(index)); }
    double tabLeft(int index) const { return tabLefts_.at(static_cast<size_t>(index)); }

    // Text kept inside a box (a label, a tag). While a limit is set, a text that would end past
    // `right` (measured like x, from the origin) is set a point smaller at a time, down to
    // `smallestPoints`, and what then still does not fit is cut after the last letter that does.
    // The line keeps its baseline and the canvas its font. A centred text keeps its centre and
    // ends by `right` on both sides; a right-justified one must end by `right` where it is.
    struct TextLimit {
        double right = 0;
        double smallestPoints = 0;
    };
    void setTextLimit(std::optional<TextLimit> limit) { textLimit_ = limit; }
    const std::optional<TextLimit>& textLimit() const { return textLimit_; }
    // How many texts the limit has cut so far.
    int textsCut() const { return textsCut_; }

    // Text.
    void print(const QString& text);
    void println(const QString& text = QString());
    void printLeft(double x, const QString& text);
    void printCenter(double x, const QString& text);
    void printRight(double x, const QString& text);
    void printAt(double x, const QString& text, Justify justify);

    // Memo buffer: wrapped lines still to print, and printing up to maxLines of them (all when
    // not given) from the current line; returns the lines printed.
    int memoLinesLeft(MemoBuffer& memo);
    int printMemo(MemoBuffer& memo, std::optional<int> maxLines = std::nullopt);

    // Lines, boxes, shading.
    void setPenWidth(double inches) { penWidth_ = inches; }
    double penWidth() const { return penWidth_; }
    void drawLine(double x1, double y1, double x2, double y2);
    void drawRect(double x1, double y1, double x2, double y2);
    void drawRoundRect(double x1, double y1, double x2, double y2, double cornerWidth, double cornerHeight);
    void shadeRect(double x1, double y1, double x2, double y2, int percent);

    // Pictures. A picture file is read only through the guarded opener: a link, a FIFO, a folder,
    // a file beyond `kind`'s cap or one that cannot be read is left out, and one line naming it
    // and saying why is noted (see leftOut()); nothing for a missing file or one left out.
    std::optional<QByteArray> readPicture(const QString& path, const qel::text::FileKind& kind);
    // The size of a picture (pixels) without decoding it, when it can be read.
    static std::optional<QSize> pictureSize(const QByteArray& picture);
    bool drawPicture(const QByteArray& picture, double x1, double y1, double x2, double y2,
                     PictureFit fit = PictureFit::Stretch);
    void drawPicture(const QImage& image, double x1, double y1, double x2, double y2,
                     PictureFit fit = PictureFit::Stretch);

    // What the drawing left out and why, one line each, for the run to tell at its end.
    void leaveOut(const QString& line) { leftOut_ << line; }
    const QStringList& leftOut() const { return leftOut_; }
    // One whom the drawing printed in part or passed over, under a heading that says what and why
    // ("Printed without an address (the household record is missing)"), for the run to tell at its
    // end: one line a heading, "<heading>: <name>, <name>", in the order first noted.
    void noteName(const QString& heading, const QString& name);
    QStringList namesNoted() const;

    // A drawing (a chart) made in the box, its proportions kept; it stays a drawing, so it
    // prints, previews and goes to PDF sharp.
    void drawVector(VectorDrawing drawing, double x1, double y1, double x2, double y2);

    // Bar codes: the symbol's left edge (or centre, or right edge) at x and its top at `top`.
    // Readable text, when asked for, is printed centred under the bars in the current font.
    bool printBarcode(double x, double top, const QString& data, const BarcodeStyle& barcodeStyle,
                      Justify justify = Justify::Left, QString* error = nullptr);

private:
    ReportFont fontFor(const TextStyle& style) const;
    ReportFont fontFor(const TextStyle& style, double points) const;
    // Fits the runs of a segment to the text limit: smaller points, then fewer letters.
    void fitToLimit(std::vector<StyledRun>& runs, std::vector<double>& widths, double& total, double& points,
                    double anchor, Justify justify);
    int fontIndex(const ReportFont& font);
    double baselineOffset() const;
    const FontMeasures& baseMeasures() const;
    double offsetX() const;  // origin plus column offset, page coordinates of x = 0
    double offsetY() const { return originY_; }
    ReportPage& page();
    void addItem(Primitive item);
    // Prints one piece of a line; returns the x after it.
    double printSegment(const QString& text, double anchor, Justify justify, std::optional<int> tabIndex);
    void drawCell(int index);
    void wrapMemo(MemoBuffer& memo);

    ReportDocument doc_;
    mutable FontResolver fonts_;
    mutable std::optional<FontMeasures> baseMeasures_;  // plain current font, for line metrics
    QStringList leftOut_; // pictures left out, one line each
    QList<std::pair<QString, QStringList>> namesNoted_;  // each heading with its names
    QHash<ReportFont, int> fontIndexes_;
    PageSetup setup_;
    bool pageOpen_ = false;

    double marginTop_ = 0.5;
    double marginBottom_ = 0.5;
    double marginLeft_ = 0.5;
    double marginRight_ = 0.5;
    double sectionTop_ = 0.5;
    double sectionLeft_ = 0.5;
    double sectionRight_ = 8.0;
    double sectionBottom_ = 10.5;
    double originX_ = 0.0;
    double originY_ = 0.0;
    int columnCount_ = 1;
    double columnGap_ = 0.0;
    int column_ = 0;

    double x_ = 0.5;
    double lineTop_ = 0.5;
    std::optional<double> linesPerInch_;
    double extraSpace_ = 0.0;

    QString fontName_ = QStringLiteral("Arial");
    QString fontFamily_;
    double fontSize_ = 10.0;
    TextStyle style_;
    std::optional<TextLimit> textLimit_;
    int textsCut_ = 0;

    std::vector<TabStop> tabs_;
    std::vector<double> tabLefts_;
    int lineTab_ = 0;  // tab characters met on the current line

    double penWidth_ = 0.01;
};

} // namespace qel::report
