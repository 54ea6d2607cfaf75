/*
 * Checks that PainterRenderer paints a recorded ReportDocument, measured in inches, onto a
 * QPainter device, and that painting the same page again gives the same pixels. The documents are
 * built with ReportCanvas and taken out with takeDocument. They are painted into QImages at 100
 * dots per inch, and single pixels are read back by inch position. Further tests print through
 * ReportPreviewDialog into a PDF-producing QPrinter. These cover the run's printer choice, the
 * chosen page range and copy order, the input bin, and pages for stock fed on a larger sheet.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/report/PainterRenderer.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/PrinterOutput.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/PreviewPages.h"
#include "platform/report/ReportPreviewDialog.h"
#include "support/TempFolder.h"

using namespace qel::report;

namespace {

// At 100 dots per inch one inch is 100 pixels, which lets grey and the image sizes turn inches
// into pixels by multiplying.
constexpr int kDpi = 100;

// The first page has a shade, a rule, a box, a bar code and large text; the second has only a
// different text, so the two pages paint differently.
ReportDocument drawing()
{
    ReportCanvas canvas;
    canvas.shadeRect(1.0, 1.0, 2.0, 2.0, 50);
    canvas.setPenWidth(0.03);
    canvas.drawLine(1.0, 3.0, 4.0, 3.0);
    canvas.drawRect(5.0, 1.0, 7.0, 2.0);
    BarcodeStyle style;
    style.narrowWidth = 0.03;  // three dots a bar at 100 dots per inch
    style.wideFactor = 3.0;
    // Bars run from y 1.0 to 1.5, so the probe at 1.25 is on them and the one at 1.6 is below.
    style.height = 0.5;
    // With a narrow bar from 3.0 to 3.03 and a wide space of three times that, running from 3.03
    // to 3.12, the probes at 3.015 and 3.075 land in their middles.
    canvas.printBarcode(3.0, 1.0, QStringLiteral("1"), style);
    // At 36 points, half an inch, the letters are large enough for the probe at x 1.05 to hit the
    // stem of the first H.
    canvas.setFont(QStringLiteral("Arial"), 36);
    canvas.setY(5.0);
    canvas.printLeft(1.0, QStringLiteral("HHHH"));
    canvas.newPage();
    canvas.printLeft(1.0, QStringLiteral("second page"));
    return canvas.takeDocument();
}

// A letter page, 8.5 by 11 inches, is 850 by 1100 pixels here; each call uses a new renderer on a
// white image.
QImage render(const ReportDocument& doc, int page)
{
    QImage image(85 * kDpi / 10, 11 * kDpi, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterRenderer(doc).renderPage(painter, page, kDpi, kDpi);
    painter.end();
    return image;
}

// The pixel position is truncated: 3.015 inches becomes column 301.
int grey(const QImage& image, double x, double y)
{
    return qGray(image.pixel(static_cast<int>(x * kDpi), static_cast<int>(y * kDpi)));
}

} // namespace

TEST(PainterRendererTest, DrawsEveryKindInInchesAndLeavesTheDocumentAsItWas)
{
    const ReportDocument doc = drawing();
    const QImage first = render(doc, 0);

    struct Probe {
        const char* what;
        double x;
        double y;
        int low;
        int high;
    };
    // Ink must be darker than 40 or 60 and paper close to white; the shade must fall in a mid-grey
    // band.
    const std::vector<Probe> probes{
        {"half shade", 1.5, 1.5, 110, 145},
        {"outside the shade", 2.2, 1.5, 250, 255},
        {"rule", 2.5, 3.0, 0, 40},
        {"below the rule", 2.5, 3.1, 250, 255},
        {"box edge", 6.0, 1.0, 0, 40},
        {"inside the box", 6.0, 1.5, 250, 255},
        {"first bar", 3.015, 1.25, 0, 40},
        {"wide space after it", 3.075, 1.25, 250, 255},
        {"below the bars", 3.015, 1.6, 250, 255},
        {"stem of the H", 1.05, 4.8, 0, 60},
    };
    for (const Probe& p : probes) {
        const int value = grey(first, p.x, p.y);
        EXPECT_GE(value, p.low) << p.what;
        EXPECT_LE(value, p.high) << p.what;
    }
    // Rendering again (a preview, then the printer) gives the same page.
    EXPECT_EQ(render(doc, 0), first);
    // The second page must not match the first, so the page index really selects a page.
    EXPECT_NE(render(doc, 1), first);
}

TEST(PainterRendererTest, TextsMetAgainLookAsTheyDidTheFirstTime)
{
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Times New Roman"), 14);
    canvas.setY(2.0);
    canvas.printLeft(1.0, QStringLiteral("Cell Phone: n/a"));
    canvas.setBold(true);
    canvas.printCenter(4.25, QStringLiteral("PERSONAL CONTACT & WORK INFORMATION"));
    canvas.setBold(false);
    canvas.setY(3.0);
    canvas.printRight(7.5, QStringLiteral("Home: (555) 123-4567"));
    canvas.setUnderline(true);
    canvas.setY(4.0);
    canvas.printLeft(1.0, QStringLiteral("Underlined"));
    const ReportDocument doc = canvas.takeDocument();

    // The renderer lays a text out again only the first time; the second drawing of the page
    // takes every text from the glyphs it kept and must put them where the first put them.
    PainterRenderer renderer(doc);
    QImage image(85 * kDpi / 10, 11 * kDpi, QImage::Format_RGB32);
    // The same image is filled white before every pass, and a copy is returned so that each result
    // stays as it was painted.
    const auto draw = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.renderPage(painter, 0, kDpi, kDpi);
        return image.copy();
    };
    const QImage first = draw();
    const QImage again = draw();
    EXPECT_TRUE(first == again);
    // A renderer that keeps glyphs must match a fresh renderer's first painting.
    EXPECT_TRUE(first == render(doc, 0));
    int inked = 0;
    // Row 195, five pixels above y 2.0, from 1 to 4 inches across, crosses the first text printed
    // at y 2.0; more than ten dark pixels show it was drawn.
    for (int x = kDpi; x < 4 * kDpi; ++x)
        inked += qGray(again.pixel(x, 2 * kDpi - 5)) < 128;
    EXPECT_GT(inked, 10);
}

TEST(PainterRendererTest, PreviewRendersTheRecordedPagesForItsPrinter)
{
    qel::test::TempFolder folder;
    auto doc = std::make_shared<const ReportDocument>(drawing());
    ReportPreviewDialog dialog(doc, QStringLiteral("Name list"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Name list"));

    // What the print button does: the dialog renders into the chosen printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("printed.pdf")));
    // print returns whether the pages went out, and lastRenderOk reports the same for the last
    // rendering.
    EXPECT_TRUE(dialog.print(printer));
    EXPECT_TRUE(dialog.lastRenderOk());
    QFile file(printer.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
}

TEST(PainterRendererTest, PreviewPrintsOnThePaperAndOrientationOfTheRunsPrinterChoice)
{
    qel::test::TempFolder folder;
    auto doc = std::make_shared<const ReportDocument>(drawing());
    // A label run on screen: the label printer's stock is chosen by its driver name.
    const PrinterChoiceGuard labels(
        PrinterChoice{QString(), QStringLiteral("30252 Address"), QStringLiteral("Left"), Orientation::Landscape});
    ReportPreviewDialog dialog(doc, QStringLiteral("Bar code labels"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("labels.pdf")));
    ASSERT_TRUE(dialog.print(printer));
    // The printer's paper after printing is 3.5 by 1.125 inches in landscape, taken from that
    // choice.
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Inch);
    EXPECT_NEAR(paper.width(), 3.5, 0.01);
    EXPECT_NEAR(paper.height(), 1.125, 0.01);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(PainterRendererTest, ABinReachesThePrinterDriverOnce)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    // Without a native print engine there is no driver to receive the bin, so the test is skipped.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.printEngine())
        GTEST_SKIP() << "no system printer to print to";
    // Selecting a second bin replaces the first: only one InputSlot entry remains, naming "Right".
    selectBin(printer, QStringLiteral("Left"));
    selectBin(printer, QStringLiteral("Right"));
    const auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList options = printer.printEngine()->property(cupsOptions).toStringList();
    EXPECT_EQ(options.count(QStringLiteral("InputSlot")), 1);
    EXPECT_TRUE(options.contains(QStringLiteral("Right")));
}

TEST(PainterRendererTest, PreviewPrintsOnlyThePagesItsPrintDialogChose)
{
    qel::test::TempFolder folder;
    ReportCanvas canvas;
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            canvas.newPage();
        canvas.printLeft(1.0, QStringLiteral("page %1").arg(page));
    }
    auto doc = std::make_shared<const ReportDocument>(canvas.takeDocument());
    ReportPreviewDialog dialog(doc, QStringLiteral("Three pages"));

    // The print dialog of the preview chose pages 2 to 2.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("range.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    ASSERT_TRUE(dialog.print(printer));
    QFile file(printer.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The "[^s]" keeps the /Pages tree object from counting as a page.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).count(pageObject), 1);

    // The preview itself still shows every page.
    EXPECT_EQ(dialog.pages().pageCount(), 3);

    // Ranges are one-based and results zero-based: pages 2 to 2 give index 1, no range gives every
    // page, and a range past the last page gives nothing.
    EXPECT_EQ(pagesInRange(3, PageRange{2, 2}), std::vector<int>{1});
    EXPECT_EQ(pagesInRange(3, std::nullopt), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(pagesInRange(3, PageRange{4, 5}).empty());
}

TEST(PainterRendererTest, CopiesComeWholeInTurnOrEachPageTogether)
{
    struct Case {
        std::optional<PageRange> range;
        PrintCopies copies;
        std::vector<int> order;
    };
    // With the flag true, whole copies come in turn; with it false, each page is repeated before
    // the next; a count of 0 prints one copy.
    const Case cases[] = {
        {std::nullopt, {1, true}, {0, 1, 2}},
        {std::nullopt, {2, true}, {0, 1, 2, 0, 1, 2}},
        {std::nullopt, {2, false}, {0, 0, 1, 1, 2, 2}},
        {PageRange{2, 3}, {3, false}, {1, 1, 1, 2, 2, 2}},
        {PageRange{2, 3}, {2, true}, {1, 2, 1, 2}},
        {std::nullopt, {0, true}, {0, 1, 2}},  // no fewer than one copy
        {PageRange{4, 5}, {2, true}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printedPages(3, c.range, c.copies), c.order) << c.copies.count << " copies";

    // Each copy of a page is a page of its own, the first page's second copy too.
    qel::test::TempFolder folder;
    ReportCanvas canvas;
    canvas.printLeft(1.0, QStringLiteral("page 1"));
    canvas.newPage();
    canvas.printLeft(1.0, QStringLiteral("page 2"));
    const ReportDocument doc = canvas.takeDocument();
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("copies.pdf")));
    // Two pages, three copies each, not collated, make six pages in the file.
    ASSERT_TRUE(PainterRenderer(doc).renderAll(printer, {}, std::nullopt, PrintCopies{3, false}).ok());
    QFile file(printer.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).count(pageObject), 6);
}

// An envelope fed centred on a landscape letter page: a PDF file takes the envelope's own page and
// what lies on the envelope, the other pages their sheets; the printer's layout keeps the sheet.
TEST(PainterRendererTest, APdfFileTakesThePageOfTheStockFedOnTheSheet)
{
    PageSetup sheet;
    sheet.orientation = Orientation::Landscape;
    // The sheet is landscape letter; the envelope is fed centred down its 8.5 inch height.
    const PageSetup envelope = sheet.withFedStock(*findPaperSize(QStringLiteral("Envelope #10")), Feed::Center);
    ASSERT_TRUE(envelope.fedStock);
    EXPECT_DOUBLE_EQ(envelope.fedStock->left, 0.0);
    EXPECT_DOUBLE_EQ(envelope.fedStock->top, 2.1875);  // (8.5 - 4.125) / 2 down the landscape page
    EXPECT_DOUBLE_EQ(sheet.withFedStock(*findPaperSize(QStringLiteral("Index Card")), Feed::Right).fedStock->top, 4.5);
    PageSetup portrait;
    // On a portrait sheet, an envelope fed right starts 8.5 − 4.125 = 4.375 inches from the left.
    EXPECT_DOUBLE_EQ(portrait.withFedStock(*findPaperSize(QStringLiteral("Envelope #10")), Feed::Right).fedStock->left,
                     4.375);

    ReportCanvas canvas(envelope);
    canvas.shadeRect(4.0, 2.1875 + 2.0, 4.5, 2.1875 + 2.5, 100);  // 4 inches in, 2 down on the envelope
    canvas.newPage();
    // The second page goes back to the default sheet, so its PDF page is plain letter.
    canvas.setPageSetup(PageSetup());
    canvas.shadeRect(1.0, 1.0, 1.5, 1.5, 100);
    const ReportDocument doc = canvas.takeDocument();

    const qel::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("envelope.pdf"));
    ASSERT_TRUE(writePdf(doc, path).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(file.readAll());
    // Each page's width and height in points.
    QList<QSizeF> boxes;
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    for (auto match = mediaBox.globalMatch(pdf); match.hasNext();) {
        const QRegularExpressionMatch box = match.next();
        boxes << QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble());
    }
    // 684 × 297 points is 9.5 × 4.125 inches at 72 points an inch, the envelope's own size; 612 ×
    // 792 is the letter sheet.
    EXPECT_EQ(boxes, (QList<QSizeF>{QSizeF(684, 297), QSizeF(612, 792)}));

    PageOverride stockPages;
    stockPages.fedStockPages = true;
    // Without the override the printer layout stays the landscape sheet; with fedStockPages it
    // becomes the envelope.
    EXPECT_EQ(pageLayoutFor(doc.page(0).setup).fullRect(QPageLayout::Point).size(), QSizeF(792, 612));
    EXPECT_EQ(pageLayoutFor(doc.page(0).setup, stockPages).fullRect(QPageLayout::Point).size(), QSizeF(684, 297));
    // 950 by 412 pixels is the envelope's 9.5 by 4.125 inches at 100 dots per inch; the dots per
    // metre tell the painter that resolution.
    QImage image(950 * kDpi / 100, 4125 * kDpi / 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    QPainter painter(&image);
    PainterRenderer renderer(doc);
    // On the envelope's page, items move up by the fed stock's 2.1875 inch top, so the shade drawn
    // 4.1875 inches down the sheet lands 2 inches down the envelope.
    renderDevicePage(renderer, painter, image, doc.page(0).setup, stockPages, 0);
    painter.end();
    EXPECT_EQ(image.pixelColor(425, 225), QColor(Qt::black));  // the shading, at 4.25 by 2.25 inches
    // 0.2 inch down, above the shade, the envelope stays white.
    EXPECT_EQ(image.pixelColor(425, 20), QColor(Qt::white));
}
