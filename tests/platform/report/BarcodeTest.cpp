/*
 * Tests barcode encoding and placement. encodeBarcode turns the data and a BarcodeStyle into bars
 * with offsets and widths, and ReportCanvas::printBarcode adds the result to a page as a Barcode
 * primitive, with optional readable text. Code 39 cases check bar counts, exact narrow and wide
 * widths, total width and the start character's layout. Code 128 bars are checked to be whole
 * module multiples, and data a symbology cannot carry is refused.
 */
#include <gtest/gtest.h>

#include "platform/report/BarcodeEncoder.h"
#include "platform/report/ReportCanvas.h"

using namespace qel::report;

namespace {

// Counts bars whose width equals the given width within 1e-9, which absorbs rounding in the
// computed widths.
int countOf(const std::vector<BarcodeShape::Bar>& bars, double width)
{
    return static_cast<int>(std::count_if(bars.begin(), bars.end(),
                                          [width](const BarcodeShape::Bar& bar) { return std::abs(bar.width - width) < 1e-9; }));
}

} // namespace

TEST(BarcodeTest, Code39HasFiveBarsACharacterAtExactWidths)
{
    struct Case {
        QString data;
        double narrow;
        double factor;
    };
    const std::vector<Case> cases{
        {QStringLiteral("0042"), 0.012, 3.0},     // sign-in sheet
        {QStringLiteral("00007"), 0.012, 3.0},    // bar-code label
        {QStringLiteral("123456"), 0.012, 3.0},
        {QStringLiteral("0042"), 0.015, 2.5},
    };
    for (const Case& c : cases) {
        BarcodeStyle style;
        style.narrowWidth = c.narrow;
        style.wideFactor = c.factor;
        style.height = 0.35;
        const BarcodeEncoding encoding = encodeBarcode(c.data, style);
        ASSERT_TRUE(encoding.shape) << encoding.error.toStdString();
        const BarcodeShape& shape = *encoding.shape;
        const auto symbols = c.data.size() + 2;  // start and stop '*'
        const double wide = c.narrow * c.factor;

        // Each symbol has five bars, and the start and stop '*' add two symbols. For example,
        // "0042" has 6 symbols and so 30 bars.
        EXPECT_EQ(shape.bars.size(), 5u * symbols) << c.data.toStdString();
        // Each bar must be exactly narrow or exactly wide, so the two counts must add up to all
        // bars.
        EXPECT_EQ(countOf(shape.bars, c.narrow) + countOf(shape.bars, wide), static_cast<int>(shape.bars.size()));
        // Every character is three wide and six narrow elements, characters are one narrow
        // space apart.
        EXPECT_NEAR(shape.width, symbols * (3 * wide + 6 * c.narrow) + (symbols - 1) * c.narrow, 1e-9);
        EXPECT_DOUBLE_EQ(shape.height, 0.35);
        EXPECT_EQ(shape.data, c.data);

        // The start character: bars narrow, narrow, wide, wide, narrow behind a wide first space.
        const double n = c.narrow;
        // Offsets build up bar by bar: bar 0 at 0, a wide space, bar 1 at n+wide, a narrow space,
        // bar 2 at 3n+wide, then 4n+2wide and 5n+3wide.
        const std::vector<double> offsets{0, n + wide, 3 * n + wide, 4 * n + 2 * wide, 5 * n + 3 * wide};
        const std::vector<double> widths{c.narrow, c.narrow, wide, wide, c.narrow};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(shape.bars[i].offset, offsets[i], 1e-9) << i;
            EXPECT_NEAR(shape.bars[i].width, widths[i], 1e-9) << i;
        }
        EXPECT_EQ(encoding.readableText, QStringLiteral("*") + c.data + QStringLiteral("*"));
    }
}

TEST(BarcodeTest, CanvasPlacesTheSymbolAndItsOptionalText)
{
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    canvas.setOrigin(0.35, 0.66);
    BarcodeStyle style;
    style.height = 0.25;
    ASSERT_TRUE(canvas.printBarcode(0.3, 0.1, QStringLiteral("0042"), style));
    style.readableText = true;
    ASSERT_TRUE(canvas.printBarcode(4.0, 1.0, QStringLiteral("7"), style, Justify::Center));

    const ReportDocument& doc = canvas.document();
    std::vector<const Primitive*> codes;
    for (const Primitive& item : doc.page(0).items) {
        if (item.kind == PrimitiveKind::Barcode)
            codes.push_back(&item);
    }
    ASSERT_EQ(codes.size(), 2u);
    // Positions are offset by the canvas origin: 0.3+0.35 gives 0.65, and 0.1+0.66 gives 0.76.
    EXPECT_DOUBLE_EQ(codes[0]->x, 0.65);
    EXPECT_DOUBLE_EQ(codes[0]->y, 0.76);
    EXPECT_DOUBLE_EQ(codes[0]->height, 0.25);
    // "0042" plus start and stop makes 6 symbols of 5 bars each, which is 30.
    EXPECT_EQ(doc.barcode(codes[0]->resource).bars.size(), 30u);
    // With Justify::Center, the x given (4.0) plus the origin (0.35) is the centre of the symbol,
    // not its left edge.
    EXPECT_NEAR(codes[1]->x + codes[1]->width / 2.0, 4.35, 1e-9);

    // Only the second asked for its text: centred under the bars.
    const auto texts = doc.texts(0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, QStringLiteral("*7*"));
    EXPECT_NEAR(texts[0]->x + texts[0]->width / 2.0, 4.35, 1e-9);
    // The text must sit below the bars: origin y 0.66, plus y 1.0, plus bar height 0.25.
    EXPECT_GT(texts[0]->y, 0.66 + 1.0 + 0.25);
}

TEST(BarcodeTest, DataTheSymbologyCannotCarryIsRefused)
{
    ReportCanvas canvas;
    QString error;
    // Non-ASCII data fails, and the reason is written into error.
    EXPECT_FALSE(canvas.printBarcode(1, 1, QStringLiteral("Grüße"), BarcodeStyle{}, Justify::Left, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(canvas.printBarcode(1, 1, QString(), BarcodeStyle{}, Justify::Left, &error));
    // Refused barcodes must not start a page.
    EXPECT_EQ(canvas.document().pageCount(), 0);

    BarcodeStyle code128;
    code128.symbology = Symbology::Code128;
    code128.narrowWidth = 0.01;
    const BarcodeEncoding encoding = encodeBarcode(QStringLiteral("Grace 2009"), code128);
    ASSERT_TRUE(encoding.shape);
    for (const auto& bar : encoding.shape->bars) {
        // Each Code 128 bar must be a whole number of modules from 1 to 4, where a module is
        // narrowWidth (0.01).
        const double modules = bar.width / 0.01;
        EXPECT_NEAR(modules, std::round(modules), 1e-9);
        EXPECT_GE(modules, 1.0 - 1e-9);
        EXPECT_LE(modules, 4.0 + 1e-9);
    }
}
