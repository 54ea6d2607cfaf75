/*
 * Tests ReportCanvas by drawing on it and then reading back the primitives it recorded in its
 * ReportDocument: text items, lines, shades and rectangles, each placed in inches and pointing at
 * a font entry. The helpers filter one page's items by kind, find a text item by its exact string
 * and look for a line by its two endpoints. The fixture sets Arial 10 and calls home before each
 * test, so every test starts with that font and the cursor at its home position. The tests cover
 * tab cells with boxes and shading, pieces printed on one line, line counting down to the section
 * bottom, widths under style codes, font fallback, the origin, column flow, paper setups and lines
 * cut to a limit.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "platform/report/ReportCanvas.h"

using namespace qel::report;

namespace {

// The result keeps the page's item order, so pointers from it can be compared with positions in
// the same page's items, as the shade-before-text check does.
std::vector<const Primitive*> itemsOf(const ReportDocument& doc, int page, PrimitiveKind kind)
{
    std::vector<const Primitive*> result;
    for (const Primitive& item : doc.page(page).items) {
        if (item.kind == kind)
            result.push_back(&item);
    }
    return result;
}

const Primitive* textItem(const ReportDocument& doc, int page, const QString& text)
{
    // The first text item with exactly this string wins; nullptr means none, which is why callers
    // assert before using the result.
    for (const Primitive* item : doc.texts(page)) {
        if (item->text == text)
            return item;
    }
    return nullptr;
}

bool hasLine(const ReportDocument& doc, int page, double x1, double y1, double x2, double y2)
{
    // Endpoints are compared in the order given, so a line stored from the other end does not
    // match.
    for (const Primitive* line : itemsOf(doc, page, PrimitiveKind::Line)) {
        if (std::abs(line->x - x1) < 1e-9 && std::abs(line->y - y1) < 1e-9 && std::abs(line->x2 - x2) < 1e-9
            && std::abs(line->y2 - y2) < 1e-9)
            return true;
    }
    return false;
}

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest()
    {
        canvas.setFont(QStringLiteral("Arial"), 10);
        canvas.home();
    }
    ReportCanvas canvas;
};

} // namespace

TEST_F(CanvasTest, TabCellsPlaceTextAndDrawTheirBoxesAndShading)
{
    // Cell one spans 1.0 to 3.0, cell two follows it from 3.0 to 4.5 and cell three follows that
    // from 4.5 to 5.5.
    canvas.addTab(TabStop::at(1.0, 2.0).withBox(BoxLine::All).withShade(25));
    canvas.addTab(TabStop::following(1.5, Justify::Right).withBox(BoxLine::Left | BoxLine::Right).withMargin(0.05));
    canvas.addTab(TabStop::following(1.0, Justify::Center));
    const double top = canvas.lineTop();
    const double height = canvas.lineHeight();
    canvas.println(QStringLiteral("\tName\t12.50\tX"));
    // The leading double tab leaves the first cell empty and puts the text in the second,
    // right-justified cell.
    canvas.println(QStringLiteral("\t\tempty first"));
    const ReportDocument& doc = canvas.document();

    const Primitive* name = textItem(doc, 0, QStringLiteral("Name"));
    const Primitive* amount = textItem(doc, 0, QStringLiteral("12.50"));
    const Primitive* mark = textItem(doc, 0, QStringLiteral("X"));
    ASSERT_TRUE(name && amount && mark);
    EXPECT_DOUBLE_EQ(name->x, 1.0);
    // The second cell ends at 3.0 + 1.5 = 4.5, and its 0.05 margin moves the right-justified text
    // in to end at 4.45.
    EXPECT_NEAR(amount->x + amount->width, 3.0 + 1.5 - 0.05, 1e-9);  // right edge less the margin
    EXPECT_NEAR(mark->x + mark->width / 2.0, 5.0, 1e-9);            // centred in 4.5 .. 5.5
    EXPECT_EQ(name->tabIndex, 1);
    EXPECT_EQ(amount->tabIndex, 2);
    EXPECT_EQ(mark->tabIndex, 3);
    EXPECT_EQ(amount->justify, Justify::Right);

    // Both lines shade the first cell over the whole line height, below the text.
    const auto shades = itemsOf(doc, 0, PrimitiveKind::Shade);
    ASSERT_EQ(shades.size(), 2u);
    for (int row = 0; row < 2; ++row) {
        EXPECT_DOUBLE_EQ(shades[row]->x, 1.0);
        EXPECT_DOUBLE_EQ(shades[row]->width, 2.0);
        EXPECT_NEAR(shades[row]->y, top + row * height, 1e-9);
        EXPECT_NEAR(shades[row]->height, height, 1e-9);
        EXPECT_EQ(shades[row]->shade, 25);
    }
    // Subtracting the start of the page's items turns each pointer into its index, so the shade
    // sits earlier in drawing order than the text.
    EXPECT_LT(shades[0] - &doc.page(0).items[0], name - &doc.page(0).items[0]);

    const double bottom = top + height;
    // The first line draws all four sides of cell one and the left and right sides of cell two;
    // the line at x 3.0 is listed twice because cell one's right side and cell two's left side are
    // separate lines.
    const std::vector<std::array<double, 4>> boxLines{
        {1.0, top, 3.0, top}, {1.0, bottom, 3.0, bottom}, {1.0, top, 1.0, bottom}, {3.0, top, 3.0, bottom},
        {3.0, top, 3.0, bottom}, {4.5, top, 4.5, bottom},
        // the second line's cells are drawn although the first is empty
        {1.0, bottom, 3.0, bottom}, {3.0, bottom, 3.0, bottom + height}, {4.5, bottom, 4.5, bottom + height}};
    for (const auto& l : boxLines)
        EXPECT_TRUE(hasLine(doc, 0, l[0], l[1], l[2], l[3])) << l[0] << "," << l[1] << " - " << l[2] << "," << l[3];
    // The right cell has no top or bottom line, the third cell no lines at all.
    EXPECT_FALSE(hasLine(doc, 0, 3.0, top, 4.5, top));
    // Twelve lines in all: for each of the two lines of text, four sides of cell one plus two
    // sides of cell two.
    EXPECT_EQ(itemsOf(doc, 0, PrimitiveKind::Line).size(), 4u + 2u + 4u + 2u);

    const Primitive* empty = textItem(doc, 0, QStringLiteral("empty first"));
    ASSERT_TRUE(empty);
    // With the first cell skipped, the text still lands in the second cell, right-justified
    // against 4.5 less the 0.05 margin.
    EXPECT_NEAR(empty->x + empty->width, 4.45, 1e-9);
    EXPECT_EQ(empty->tabIndex, 2);

    // A shade of 0 turns shading off, so the third line adds no shade and the count stays at two.
    canvas.setTabShade(0);
    canvas.println(QStringLiteral("\tno shade"));
    EXPECT_EQ(itemsOf(canvas.document(), 0, PrimitiveKind::Shade).size(), 2u);
}

TEST_F(CanvasTest, PiecesPrintedWithoutEndingTheLineShareItsTabs)
{
    // The first stop covers 1.0 to 2.0 and the following one starts at 2.0.
    canvas.addTab(TabStop::at(1.0, 1.0));
    canvas.addTab(TabStop::following(1.0));
    const double baseline = canvas.y();
    canvas.print(QStringLiteral("\tA"));
    canvas.print(QStringLiteral("B"));
    // "\tC" jumps to the second stop at 2.0; the next tab finds no stop after it, so "beyond"
    // starts where C ends.
    canvas.print(QStringLiteral("\tC\tbeyond"));
    canvas.newLine();
    const ReportDocument& doc = canvas.document();
    const Primitive* a = textItem(doc, 0, QStringLiteral("A"));
    const Primitive* b = textItem(doc, 0, QStringLiteral("B"));
    const Primitive* c = textItem(doc, 0, QStringLiteral("C"));
    const Primitive* beyond = textItem(doc, 0, QStringLiteral("beyond"));
    ASSERT_TRUE(a && b && c && beyond);
    EXPECT_NEAR(b->x, a->x + a->width, 1e-9);
    EXPECT_DOUBLE_EQ(c->x, 2.0);
    EXPECT_NEAR(beyond->x, c->x + c->width, 1e-9);  // no stop left: it follows
    for (const Primitive* item : {a, b, c, beyond})
        EXPECT_DOUBLE_EQ(item->y, baseline);
    // Only newLine advances the baseline by one line height and puts x back at the section's left
    // edge.
    EXPECT_NEAR(canvas.y(), baseline + canvas.lineHeight(), 1e-9);
    EXPECT_DOUBLE_EQ(canvas.x(), canvas.sectionLeft());
}

TEST_F(CanvasTest, PrintsLeftCentredAndRightAtAPosition)
{
    canvas.printLeft(2.0, QStringLiteral("left"));
    canvas.printCenter(4.25, QStringLiteral("centre"));
    canvas.printRight(8.0, QStringLiteral("right"));
    const ReportDocument& doc = canvas.document();
    EXPECT_DOUBLE_EQ(textItem(doc, 0, QStringLiteral("left"))->x, 2.0);
    const Primitive* centre = textItem(doc, 0, QStringLiteral("centre"));
    EXPECT_NEAR(centre->x + centre->width / 2.0, 4.25, 1e-9);
    const Primitive* right = textItem(doc, 0, QStringLiteral("right"));
    EXPECT_NEAR(right->x + right->width, 8.0, 1e-9);
    EXPECT_NEAR(canvas.x(), 8.0, 1e-9);  // the cursor stands after the last text
}

TEST_F(CanvasTest, LinesLeftCountsWholeLinesDownToTheSectionBottom)
{
    struct Case {
        const char* name;
        double linesPerInch;
        double extra;
        double top;
        double bottom;
        double lineTop;
        int expected;
    };
    const std::vector<Case> cases{
        {"sign-in sheet", 2, 0, 0.625, 10.5, 0.625, 19},
        {"exactly one line left", 2, 0, 0.5, 10.5, 10.0, 1},
        {"half a line left", 2, 0, 0.5, 10.5, 10.25, 0},
        {"below the bottom", 2, 0, 0.5, 10.5, 10.75, 0},
        {"extra space widens lines", 6, 1.0 / 6.0, 0.5, 10.5, 0.5, 30},
        {"raised bottom", 4, 0, 0.5, 2.0, 0.5, 6},
    };
    for (const Case& c : cases) {
        canvas.setLinesPerInch(c.linesPerInch);
        canvas.setExtraSpace(c.extra);
        canvas.setSectionTop(c.top);
        canvas.setSectionBottom(c.bottom);
        canvas.setLineTop(c.lineTop);
        EXPECT_EQ(canvas.linesLeft(), c.expected) << c.name;
    }

    // The font's own spacing: Arial (Liberation Sans) 10 points is 11.5 points a line.
    canvas.useFontLineHeight();
    canvas.setExtraSpace(0);
    EXPECT_NEAR(canvas.lineHeight(), 11.5 / 72.0, 0.003);
    canvas.setSectionBottom(10.5);
    canvas.setLineTop(0.5);
    const int lines = canvas.linesLeft();
    // At about 0.1597 inch a line, 10.0 inches hold 62 whole lines; printing them uses up the
    // section and the last baseline stays at or above 10.5.
    EXPECT_EQ(lines, static_cast<int>(10.0 / canvas.lineHeight()));
    for (int i = 0; i < lines; ++i)
        canvas.println(QStringLiteral("x"));
    EXPECT_EQ(canvas.linesLeft(), 0);
    EXPECT_LE(canvas.document().texts(0).back()->y, 10.5);
}

TEST_F(CanvasTest, WidthsHonourStylesAndSuperscript)
{
    const QString sup = StyleCodes::superscriptOn();
    const QString unsup = StyleCodes::superscriptOff();
    const double smith = canvas.textWidth(QStringLiteral("Smith"));
    canvas.setFontSize(6);
    const double smallM = canvas.textWidth(QStringLiteral("M"));
    canvas.setFontSize(10);
    const double m = canvas.textWidth(QStringLiteral("M"));
    canvas.setBold(true);
    const double boldM = canvas.textWidth(QStringLiteral("m"));
    canvas.setBold(false);
    const double plainM = canvas.textWidth(QStringLiteral("m"));

    // The superscript code makes the M measure at the small size: at 10 points the superscript is
    // 6 points, 0.6 of the base size.
    EXPECT_NEAR(canvas.textWidth(QStringLiteral("Smith") + sup + QStringLiteral("M") + unsup), smith + smallM, 1e-9);
    EXPECT_NEAR(smallM, m * 0.6, 5e-4);
    EXPECT_GT(boldM, plainM);
    // Bold codes inside the string switch bold for the measuring only, so bold m plus plain m adds
    // up exactly.
    EXPECT_NEAR(canvas.textWidth(StyleCodes::boldOn() + QStringLiteral("m") + StyleCodes::boldOff() + QStringLiteral("m")),
                boldM + plainM, 1e-9);
    EXPECT_FALSE(canvas.style().bold);  // measuring leaves the canvas's style alone

    // Printed, the superscript follows the name, raised and smaller, and the code persists.
    const double baseline = canvas.y();
    // No off code follows, so after printing the canvas's style is left in superscript.
    canvas.printLeft(1.0, QStringLiteral("Smith") + sup + QStringLiteral("M"));
    EXPECT_TRUE(canvas.style().superscript);
    const ReportDocument& doc = canvas.document();
    const Primitive* marker = textItem(doc, 0, QStringLiteral("M"));
    ASSERT_TRUE(marker);
    EXPECT_NEAR(marker->x, 1.0 + smith, 1e-9);
    EXPECT_LT(marker->y, baseline);
    // The recorded font keeps the base size of 10 with a superscript flag, while the cursor below
    // advances by the 6-point width.
    EXPECT_TRUE(doc.font(marker->font).superscript);
    EXPECT_DOUBLE_EQ(doc.font(marker->font).pointSize, 10.0);
    EXPECT_NEAR(canvas.x(), 1.0 + smith + smallM, 1e-9);
}

TEST_F(CanvasTest, NamedFontsFallBackToMetricCompatibleFamilies)
{
    struct Case {
        const char* requested;
        const char* standIn;
    };
    const std::vector<Case> cases{{"Arial", "Liberation Sans"},
                                  {"Times New Roman", "Liberation Serif"},
                                  {"Courier New", "Liberation Mono"},
                                  {"No Such Font 2009", "Liberation Sans"}};
    for (const Case& c : cases) {
        const QString requested = QString::fromLatin1(c.requested);
        if (QFontDatabase::hasFamily(requested))
            continue;  // the real font is installed: nothing stands in
        EXPECT_EQ(FontResolver::resolveFamily(requested), QString::fromLatin1(c.standIn)) << c.requested;
    }
    // A monospaced face measures 0.6 em a character: 5 characters at 12 points are half an inch.
    canvas.setFont(QStringLiteral("Courier New"), 12);
    EXPECT_NEAR(canvas.textWidth(QStringLiteral("abcde")), 0.5, 5e-4);
    canvas.println(QStringLiteral("abcde"));
    const ReportDocument& doc = canvas.document();
    // The document keeps the requested family name, not the face that stands in for it.
    EXPECT_EQ(doc.font(doc.texts(0).front()->font).name, QStringLiteral("Courier New"));
}

TEST_F(CanvasTest, OriginShiftsPositionsUntilANewPage)
{
    // Every position given afterwards is shifted by the origin: y 0.5 and x 0.5 are stored as 3.5
    // and 2.5.
    canvas.setOrigin(2.0, 3.0);
    canvas.setY(0.5);
    canvas.printLeft(0.5, QStringLiteral("A"));
    canvas.drawLine(0, 0, 1, 0);
    canvas.drawRect(0, 0, 1, 1);
    const ReportDocument& doc = canvas.document();
    const Primitive* a = textItem(doc, 0, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(a->x, 2.5);
    EXPECT_DOUBLE_EQ(a->y, 3.5);
    EXPECT_TRUE(hasLine(doc, 0, 2.0, 3.0, 3.0, 3.0));
    const Primitive* box = itemsOf(doc, 0, PrimitiveKind::Rect).front();
    EXPECT_DOUBLE_EQ(box->x, 2.0);
    EXPECT_DOUBLE_EQ(box->y, 3.0);

    // A new page clears the origin and puts the cursor at the section's top and left, so B on page
    // index 1 keeps its plain x of 0.5.
    canvas.newPage();
    EXPECT_DOUBLE_EQ(canvas.originX(), 0.0);
    EXPECT_DOUBLE_EQ(canvas.originY(), 0.0);
    EXPECT_DOUBLE_EQ(canvas.lineTop(), canvas.sectionTop());
    EXPECT_DOUBLE_EQ(canvas.x(), canvas.sectionLeft());
    EXPECT_EQ(canvas.pageNumber(), 2);
    canvas.printLeft(0.5, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(textItem(canvas.document(), 1, QStringLiteral("B"))->x, 0.5);
}

TEST_F(CanvasTest, ColumnsFlowDownThenAcrossThenToANewPage)
{
    canvas.setMargins(0.5, 0.5, 0.5, 0.5);
    canvas.setLinesPerInch(4);
    canvas.setSectionTop(1.0);
    canvas.setSectionBottom(2.0);  // four lines a column
    canvas.setColumns(3, 0.5);
    canvas.addTab(TabStop::at(0.5, 2.0));
    canvas.home();
    // The 7.5 inches between the margins, less two gutters of 0.5, split three ways: 6.5 / 3 ≈
    // 2.167 inches a column.
    const double width = (7.5 - 2 * 0.5) / 3;
    EXPECT_NEAR(canvas.columnWidth(), width, 1e-9);
    const double firstBaseline = canvas.y();
    // println itself moves on to the next column when one is full; only after the third column
    // does linesLeft reach 0, and the loop then starts a page and sets the section top again
    // before home.
    for (int i = 0; i < 14; ++i) {
        if (canvas.linesLeft() == 0) {
            canvas.newPage();
            canvas.setSectionTop(1.0);
            canvas.home();
        }
        canvas.println(QStringLiteral("\tName %1").arg(i));
    }
    const ReportDocument& doc = canvas.document();
    ASSERT_EQ(doc.pageCount(), 2);
    for (int i = 0; i < 14; ++i) {
        // With four lines a column and three columns, a page holds 12 names. Name 13 goes to page
        // 1, column (13 % 12) / 4 = 0, row 13 % 4 = 1.
        const int page = i / 12;
        const int column = (i % 12) / 4;
        const int row = i % 4;
        const Primitive* item = textItem(doc, page, QStringLiteral("Name %1").arg(i));
        ASSERT_TRUE(item) << i;
        EXPECT_NEAR(item->x, 0.5 + column * (width + 0.5), 1e-9) << i;
        EXPECT_NEAR(item->y, firstBaseline + row * 0.25, 1e-9) << i;
    }
    // The last two names sit in the first column of page two, so the canvas is back in column 0.
    EXPECT_EQ(canvas.column(), 0);
}

TEST_F(CanvasTest, NothingDrawnMeansNoPagesAndAnEarlyBreakKeepsTheFirstPage)
{
    // No page exists until something is drawn or a page is broken; the break on an empty canvas
    // still keeps the first page, giving two.
    EXPECT_EQ(canvas.document().pageCount(), 0);
    EXPECT_EQ(canvas.pageNumber(), 1);
    canvas.newPage();
    EXPECT_EQ(canvas.document().pageCount(), 2);

    ReportCanvas labels(PageSetup::fromPaper(*findPaperSize(QStringLiteral("30252 address")), Orientation::Landscape));
    labels.printLeft(0.4, QStringLiteral("Mary Smith"));
    const PageSetup& setup = labels.document().page(0).setup;
    // The paper was asked for in lower case but is stored under its listed name; in landscape the
    // wider side, 3.5, is the width.
    EXPECT_EQ(setup.paperName, QStringLiteral("30252 Address"));
    EXPECT_DOUBLE_EQ(setup.width(), 3.5);
    EXPECT_DOUBLE_EQ(setup.height(), 1.125);

    // A directory on half-letter paper: the margins now count from its edges.
    ReportCanvas booklet;
    booklet.setMargins(0.5, 0.4, 0.6, 0.3);
    booklet.setPageSetup(PageSetup::custom(5.5, 8.5));
    // The margins were set before the paper changed, yet count from the new paper's edges: 5.5 −
    // 0.3 = 5.2 and 8.5 − 0.4 = 8.1.
    EXPECT_DOUBLE_EQ(booklet.sectionRight(), 5.2);
    EXPECT_DOUBLE_EQ(booklet.sectionBottom(), 8.1);
    booklet.println(QStringLiteral("Smith family"));
    EXPECT_DOUBLE_EQ(booklet.document().page(0).setup.height(), 8.5);
}

// A label's line: the font steps down a point at a time to the smallest size, then the text is
// cut after the last whole letter that fits; the line keeps its baseline, the canvas its font.
TEST_F(CanvasTest, ALimitedLineStepsTheFontDownThenIsCut)
{
    const QString name = QStringLiteral("Bartholomew Featherstonehaugh");
    const double nameWidth = canvas.textWidth(name);
    const QString sixty = QStringLiteral("Calle de la Princesa de los Montes Altos 1234, Escalera B, 3");
    ASSERT_EQ(sixty.size(), 60);
    canvas.setOrigin(1.0, 0);  // the limit is measured like x, from the origin
    // The limit is 5% short of the name's width at 10 points, so the name no longer fits at 10 but
    // does one point smaller.
    const double right = 0.5 + nameWidth * 0.95;
    // The limit gives the right edge and the smallest point size the font may step down to.
    canvas.setTextLimit(ReportCanvas::TextLimit{right, 7});
    canvas.printLeft(0.5, QStringLiteral("Smith"));
    const double baseline = textItem(canvas.document(), 0, QStringLiteral("Smith"))->y;
    canvas.newLine();
    canvas.printLeft(0.5, name);
    canvas.newLine();
    canvas.println(sixty);

    const ReportDocument& doc = canvas.document();
    const auto points = [&doc](const Primitive* item) { return doc.font(item->font).pointSize; };
    const Primitive* smith = textItem(doc, 0, QStringLiteral("Smith"));
    EXPECT_EQ(points(smith), 10);
    const Primitive* smaller = textItem(doc, 0, name);
    ASSERT_NE(smaller, nullptr);  // whole, a point smaller
    EXPECT_EQ(points(smaller), 9);
    EXPECT_LE(smaller->x + smaller->width, 1.0 + right + 1e-9);
    const std::vector<const Primitive*> texts = doc.texts(0);
    const Primitive* cut = texts.back();
    EXPECT_EQ(points(cut), 7);
    // Even at 7 points the sixty characters overrun the limit, so only a leading part of the text
    // is printed.
    EXPECT_TRUE(sixty.startsWith(cut->text));
    EXPECT_LT(cut->text.size(), 60);
    EXPECT_GT(cut->text.size(), 20);
    EXPECT_LE(cut->x + cut->width, 1.0 + right + 1e-9);
    // println starts at the section's left edge, shifted by the origin's 1.0 like any other x.
    EXPECT_NEAR(cut->x, 1.0 + canvas.sectionLeft(), 1e-9);
    EXPECT_NEAR(smith->y, baseline, 1e-9);
    EXPECT_NEAR(smaller->y - smith->y, canvas.lineHeight(), 1e-9);  // a smaller line keeps the pitch
    // The stepped-down sizes apply only to the lines that needed them; the canvas goes back to 10
    // points.
    EXPECT_EQ(canvas.fontSize(), 10);
}

TEST_F(CanvasTest, ALimitedLineKeepsItsCentreAndItsLettersWhole)
{
    canvas.setTextLimit(ReportCanvas::TextLimit{2.5, 7});
    // "ễ" typed as a base letter and two marks, forty times: a cut never parts them.
    const QString marked = QStringLiteral("e\u0302\u0303").repeated(40);
    canvas.printLeft(0.5, marked);
    canvas.newLine();
    canvas.printCenter(1.5, QStringLiteral("Mr. and Mrs. Bartholomew Featherstonehaugh-Worthington Jr."));
    canvas.newLine();
    canvas.setTextLimit(std::nullopt);
    canvas.printLeft(0.5, marked);

    const std::vector<const Primitive*> texts = canvas.document().texts(0);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text.size() % 3, 0);
    EXPECT_LE(texts[0]->x + texts[0]->width, 2.5 + 1e-9);
    EXPECT_GE(texts[1]->x, 0.5 - 1e-9);
    EXPECT_LE(texts[1]->x + texts[1]->width, 2.5 + 1e-9);
    // A centred line cut by a right limit of 2.5 around a centre of 1.5 is kept within 0.5 to 2.5,
    // so it stays centred.
    EXPECT_NEAR(texts[1]->x + texts[1]->width / 2.0, 1.5, 1e-9);
    EXPECT_EQ(texts[2]->text, marked);  // no limit, no change
}
