#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <functional>

#include "platform/report/PackedItems.h"
#include "platform/report/PainterRenderer.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PreviewPages.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/report/ReportRun.h"
#include "platform/report/TextWriter.h"
#include "platform/report/UnreadablePage.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

using namespace qel::report;

namespace {

Primitive text(double x, double y, double width, const QString& words, int font = 0)
{
    Primitive item;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = 0.18;
    item.anchor = x;
    item.font = font;
    item.text = words;
    return item;
}

// Every field, bit for bit (a length of -0.0 is not one of 0.0).
void expectSame(const Primitive& a, const Primitive& b, size_t index)
{
    const auto bits = [](double v) { return std::bit_cast<quint64>(v); };
    EXPECT_EQ(a.kind, b.kind) << index;
    EXPECT_EQ(a.justify, b.justify) << index;
    EXPECT_EQ(a.shade, b.shade) << index;
    for (const auto& [left, right] : {std::pair(a.x, b.x), std::pair(a.y, b.y), std::pair(a.width, b.width),
                                      std::pair(a.height, b.height), std::pair(a.x2, b.x2), std::pair(a.y2, b.y2),
                                      std::pair(a.anchor, b.anchor), std::pair(a.penWidth, b.penWidth),
                                      std::pair(a.cornerWidth, b.cornerWidth), std::pair(a.cornerHeight, b.cornerHeight)})
        EXPECT_EQ(bits(left), bits(right)) << index;
    EXPECT_EQ(a.font, b.font) << index;
    EXPECT_EQ(a.resource, b.resource) << index;
    EXPECT_EQ(a.tabIndex, b.tabIndex) << index;
    EXPECT_EQ(a.text, b.text) << index;
}

// A page of what the printouts draw: tabbed texts, styles, boxes, shading, lines, a picture and a
// bar code, over two pages.
ReportDocument drawnReport(bool packed)
{
    ReportCanvas canvas;
    if (packed)
        canvas.packFinishedPages();
    canvas.setMargins(0.5, 0.5, 0.75, 0.5);
    canvas.home();
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    canvas.setBold(true);
    canvas.println(QStringLiteral("Contribution Statement"));
    canvas.setBold(false);
    canvas.addTab(TabStop::at(1.0, 2.0).withBox(BoxLine::All));
    canvas.addTab(TabStop::following(1.0, Justify::Right));
    canvas.setTabShade(10);
    for (int row = 0; row < 60; ++row)
        canvas.println(QStringLiteral("\tGift %1 – Zoë Łukasz 😀\t$%2.00").arg(row).arg(row * 5));
    canvas.drawRoundRect(1.0, 1.0, 3.0, 2.0, 0.2, 0.2);
    canvas.shadeRect(4.0, 1.0, 5.0, 1.5, 25);
    canvas.setPenWidth(0.02);
    canvas.drawLine(-0.0, 3.0, 4.0, 3.0);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    canvas.drawPicture(picture, 5.0, 2.0, 6.0, 2.5);
    BarcodeStyle style;
    style.narrowWidth = 0.02;
    canvas.printBarcode(5.0, 3.0, QStringLiteral("12345"), style);
    canvas.newPage();
    canvas.printCenter(4.25, QStringLiteral("the last page"));
    return canvas.takeDocument();
}

QImage painted(const ReportDocument& document, int page)
{
    constexpr int kDpi = 72;
    QImage image(612, 792, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    QPainter painter(&image);
    PainterRenderer(document).renderPage(painter, page, kDpi, kDpi);
    painter.end();
    return image;
}

} // namespace

TEST(PackedItemsTest, EveryFieldOfEveryKindComesBackAsItWas)
{
    std::vector<Primitive> items;
    items.push_back(text(0.75, 1.0, 1.2, QStringLiteral("Name")));
    items.push_back(text(2.0, 1.0, 0.8, QStringLiteral("Zoë")));                 // same line, Latin-1
    items.push_back(text(3.0, 1.0, 0.8, QStringLiteral("Łódź 😀"), 1));         // not Latin-1
    items.push_back(text(3.0, 1.0, 0.8, QString(QChar(0xd800)), 1));            // a lone surrogate
    items.back().anchor = 3.8;
    items.back().justify = Justify::Right;
    items.back().tabIndex = 0;
    items.push_back(text(-0.0, 1.2, 0.0, QString(), -1));                         // an empty cell
    items.back().text = QStringLiteral("");
    items.push_back(text(1.0, 1.2, 0.5, QStringLiteral("\tafter"), 0));          // the font before the last
    items.back().tabIndex = 3;
    Primitive line;
    line.kind = PrimitiveKind::Line;
    line.x = 0.5;
    line.y = 2.0;
    line.x2 = 8.0;
    line.y2 = 2.0;
    line.penWidth = 0.01;
    items.push_back(line);
    Primitive box;
    box.kind = PrimitiveKind::Rect;
    box.x = 1.0;
    box.y = 2.5;
    box.width = 1.0;
    box.height = 1.0;  // equal to its left edge: kept as such
    box.penWidth = 0.02;
    box.cornerWidth = 0.1;
    box.cornerHeight = -0.0;
    items.push_back(box);
    Primitive shade;
    shade.kind = PrimitiveKind::Shade;
    shade.shade = 100;
    shade.x = 1.0 / 3.0;
    shade.y = std::nextafter(2.5, 3.0);
    shade.width = 1e-300;
    shade.height = 7.25;
    items.push_back(shade);
    for (const PrimitiveKind kind : {PrimitiveKind::Image, PrimitiveKind::Barcode, PrimitiveKind::Vector}) {
        Primitive resource = box;
        resource.kind = kind;
        resource.resource = kind == PrimitiveKind::Image ? 0 : 7;
        items.push_back(resource);
    }

    std::vector<Primitive> unpacked;
    unpackItems(packItems(items), unpacked);
    ASSERT_EQ(unpacked.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i)
        expectSame(unpacked[i], items[i], i);

    // A page without items packs to a page without items.
    unpackItems(packItems({}), unpacked);
    EXPECT_TRUE(unpacked.empty());
}

// A packed document reads, dumps and paints as the one drawn without packing: the preview shows
// what the printer prints.
TEST(PackedItemsTest, APackedDocumentReadsAndPaintsAsTheOneDrawn)
{
    const ReportDocument drawn = drawnReport(false);
    const ReportDocument packed = drawnReport(true);
    ASSERT_EQ(packed.pageCount(), 2);
    size_t heldItems = 0;
    size_t packedBytes = 0;
    size_t drawnItems = 0;
    for (int page = 0; page < packed.pageCount(); ++page) {
        heldItems += packed.page(page).items.size();
        packedBytes += size_t(packed.page(page).packed.size());
        drawnItems += drawn.page(page).items.size();
    }
    EXPECT_EQ(heldItems, 0u);
    EXPECT_LT(packedBytes, drawnItems * sizeof(Primitive) / 3);
    EXPECT_EQ(dumpDocument(packed), dumpDocument(drawn));
    for (int page = 0; page < packed.pageCount(); ++page) {
        ASSERT_EQ(packed.texts(page).size(), drawn.texts(page).size());
        for (size_t i = 0; i < drawn.texts(page).size(); ++i)
            expectSame(*packed.texts(page)[i], *drawn.texts(page)[i], i);
        EXPECT_EQ(painted(packed, page), painted(drawn, page)) << "page " << page + 1;
    }
}

namespace {

// A preview run on several papers: five pages of forty lines, the third on legal paper turned.
void drawPreviewPages(ReportCanvas& canvas, ReportRun&)
{
    for (int page = 1; page <= 5; ++page) {
        if (page > 1)
            canvas.newPage();
        canvas.setPageSetup(page == 3 ? PageSetup::fromPaper(*findPaperSize(QStringLiteral("Legal")), Orientation::Landscape)
                                      : PageSetup());
        canvas.home();
        for (int line = 0; line < 40; ++line)
            canvas.println(QStringLiteral("Page %1 line %2 Zoë").arg(page).arg(line));
    }
}

// The preview of `draw`, as its window is given it once the run is over.
std::shared_ptr<const ReportDocument> previewed(const ReportRun::Body& draw)
{
    RunOptions options;
    options.destination = Destination::Preview;
    ReportRun preview(options);
    std::shared_ptr<const ReportDocument> shown;
    preview.setPreviewHandler([&](std::shared_ptr<const ReportDocument> document, const QString&) { shown = document; });
    EXPECT_EQ(preview.execute(draw).outcome, RunOutcome::Delivered);
    return shown;
}

} // namespace

// The pages a preview holds until it closes are packed as they are finished and kept in its page
// file: the document holds none of them, only their paper. A page found again, in any order, is
// the page drawn, item for item and pixel for pixel; other destinations keep theirs as drawn.
TEST(PackedItemsTest, APreviewRunKeepsItsPagesInItsPageFileAndFindsThemAgainAsDrawn)
{
    const auto shown = previewed(drawPreviewPages);
    ReportRun recorded;
    ASSERT_EQ(recorded.execute(drawPreviewPages).outcome, RunOutcome::Delivered);
    const ReportDocument& drawn = *recorded.document();

    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->pageCount(), 5);
    EXPECT_TRUE(shown->pages().empty());
    EXPECT_EQ(drawn.pages().size(), 5u);
    EXPECT_EQ(shown->paper(2), drawn.paper(2));
    EXPECT_EQ(shown->paper(3), PageSetup());
    EXPECT_EQ(dumpDocument(*shown), dumpDocument(drawn));
    // Back and forth, as a viewer pages through them.
    for (const int page : {4, 0, 2, 1, 3, 2, 4}) {
        const std::vector<Primitive> again = shown->items(page);
        const std::vector<Primitive> asDrawn = drawn.items(page);
        ASSERT_EQ(again.size(), asDrawn.size()) << page;
        for (size_t i = 0; i < again.size(); ++i)
            expectSame(again[i], asDrawn[i], i);
        EXPECT_EQ(painted(*shown, page), painted(drawn, page)) << "page " << page + 1;
    }
}

// Where no page file can be made (the temporary folder is gone), the preview holds its pages
// packed, and they are the same pages.
TEST(PackedItemsTest, WithoutAPageFileAPreviewHoldsItsPagesPacked)
{
    qel::test::TempFolder folder;
    qputenv("TMPDIR", QFile::encodeName(folder.file(QStringLiteral("gone"))));
    const auto shown = previewed(drawPreviewPages);
    ReportRun recorded;
    ASSERT_EQ(recorded.execute(drawPreviewPages).outcome, RunOutcome::Delivered);

    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->pages().size(), 5u);
    for (int page = 0; page < shown->pageCount(); ++page) {
        EXPECT_TRUE(shown->page(page).items.empty()) << page;
        EXPECT_FALSE(shown->page(page).packed.isEmpty()) << page;
    }
    EXPECT_EQ(dumpDocument(*shown), dumpDocument(*recorded.document()));
}

namespace {

// A preview of five pages whose page file, in `folder`, is then cut down to `keep(size)` bytes, as
// a disk error or another program could leave it.
std::shared_ptr<const ReportDocument> previewedAndCut(const qel::test::TempFolder& folder,
                                                      const std::function<qint64(qint64)>& keep)
{
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    auto shown = previewed(drawPreviewPages);
    qputenv("TMPDIR", before);
    // A page read back has the pages written out of the file's buffer.
    EXPECT_FALSE(shown->items(0).empty());
    // The file has no name in the folder (made unnamed where the system can): it is found among
    // this process's open files, and cut through its descriptor.
    std::vector<int> open;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& descriptor : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(descriptor)).symLinkTarget().startsWith(folder.path()))
            open.push_back(descriptor.toInt());
    }
    EXPECT_EQ(open.size(), 1u);
    struct stat status {};
    EXPECT_EQ(fstat(open.at(0), &status), 0);
    EXPECT_EQ(ftruncate(open.at(0), keep(status.st_size)), 0);
    return shown;
}

} // namespace

// A page the page file no longer holds is no blank page: a PDF file of the preview is refused
// naming it, and an older file there stays as it was; a text file is refused the same way; the
// pages before it still read.
TEST(PackedItemsTest, APageCutFromThePageFileIsRefusedByTheWritersNamingIt)
{
    qel::test::TempFolder folder;
    const auto shown = previewedAndCut(folder, [](qint64 size) { return size - 1; });
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->pageCount(), 5);
    EXPECT_FALSE(shown->items(3).empty());

    const QString pdf = folder.file(QStringLiteral("report.pdf"));
    const OutputResult written = writePdf(*shown, pdf);
    EXPECT_FALSE(written.ok());
    EXPECT_TRUE(written.message().startsWith(QStringLiteral("Page 5 of the preview could not be read back"))) << written.message().toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_TRUE(folder.write(QStringLiteral("older.pdf"), "older"));
    EXPECT_FALSE(writePdf(*shown, folder.file(QStringLiteral("older.pdf"))).ok());
    EXPECT_EQ(folder.read(QStringLiteral("older.pdf")), "older");
    // The pages before it go out as they are.
    EXPECT_TRUE(writePdf(*shown, pdf, QString(), PageRange{1, 4}).ok());

    const QString text = folder.file(QStringLiteral("report.txt"));
    try {
        writeTextFile(*shown, text);
        ADD_FAILURE() << "a text file was written";
    } catch (const UnreadablePage& unreadable) {
        EXPECT_EQ(unreadable.pageIndex(), 4);
    }
    EXPECT_FALSE(QFile::exists(text));
    EXPECT_THROW(shown->texts(4), UnreadablePage);
    EXPECT_THROW(shown->texts(4), UnreadablePage);
}

// Printing from the preview whose page cannot be read back says so in an error box naming the page
// and leaves no PDF file; the preview shows the page with a line saying it could not be read back.
TEST(PackedItemsTest, APreviewWithAPageCutFromItsFilePrintsNothingAndSaysSoOnThePage)
{
    qel::test::TempFolder folder;
    const auto shown = previewedAndCut(folder, [](qint64) { return 0; });
    ASSERT_TRUE(shown);
    ReportPreviewDialog preview(shown, QStringLiteral("Names"));
    preview.resize(900, 700);
    preview.show();
    const QImage seen = preview.pages().viewport()->grab().toImage();
    int inked = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            inked += qGray(seen.pixel(x, y)) < 100;
    EXPECT_GT(inked, 100);

    qel::test::ScriptedPrompts prompts;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("printed.pdf")));
    EXPECT_FALSE(preview.print(printer));
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
    const auto errors = prompts.shown(qel::test::ScriptedPrompts::Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, QStringLiteral("Names"));
    EXPECT_TRUE(errors[0].text.startsWith(QStringLiteral("Page 1 of the preview could not be read back"))) << errors[0].text.toStdString();
}
