/*
 * Draws a JPEG test picture and then renders one report to a PDF file and an RTF file through
 * ReportRun. The report has a shaded, boxed table on its first page, a memo that fills the second
 * page, and a picture, bar code and rounded box on the third. Each run is checked in two ways: the
 * page model in run.document() must hold the expected primitives per page, and the written file's
 * bytes must show three pages in that format.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "support/TempFolder.h"

using namespace qel::report;

// A sample of what the printouts use together: a page of boxed and shaded tab cells, a memo
// that runs over two pages, a picture and a bar code. It is rendered to PDF and RTF; set
// QEL_REPORT_SAMPLE_DIR to keep the files for a look.

namespace {

// Paints a 640x480 gradient with a light disc and saves it as JPEG. It returns the path, or an
// empty string when saving fails, so the test can stop with a message instead of rendering without
// a picture.
QString samplePicture(const QString& path)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 480);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(230, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawEllipse(QPoint(320, 240), 150, 150);
    // Painting must end before the image is saved, or the file could miss what was drawn.
    painter.end();
    return image.save(path, "JPG") ? path : QString();
}

// Builds 22 numbered paragraphs joined by CRLF. Each paragraph wraps over several memo lines, so
// the whole text needs more lines than one page holds.
QString longMessage()
{
    QStringList paragraphs;
    for (int i = 1; i <= 22; ++i) {
        paragraphs.append(QStringLiteral(
            "%1. The church office keeps the records of every household and its people: names, addresses, "
            "phones, dates, offices, talents and activities. This paragraph is long enough to wrap over "
            "several lines between the memo's limits, so that the page runs out before the text does.")
                              .arg(i));
    }
    return paragraphs.join(QStringLiteral("\r\n"));
}

// Prints the bold title at the top margin with "Page N" on the right. It then switches to 11 pt
// body text and sets both the line top and the section top 0.35 below the margin, so the body
// starts under the heading. It is called again after every newPage.
void heading(ReportCanvas& canvas, const QString& text)
{
    canvas.setFont(QStringLiteral("Arial"), 12);
    canvas.setBold(true);
    canvas.setSectionTop(canvas.topMargin());
    canvas.home();
    canvas.printLeft(canvas.sectionLeft(), text);
    canvas.printRight(8.0, QStringLiteral("Page %1").arg(canvas.pageNumber()));
    canvas.setBold(false);
    canvas.setFont(QStringLiteral("Times New Roman"), 11);
    canvas.setLineTop(canvas.topMargin() + 0.35);
    canvas.setSectionTop(canvas.lineTop());
}

// The kind handed to readPicture, with a cap of 32 * 1024 * 1024 = 33,554,432 bytes.
constexpr qel::text::FileKind SamplePictureFile{"picture file", 32 * 1024 * 1024};

void sampleReport(ReportCanvas& canvas, ReportRun& run, const QString& picture)
{
    canvas.setMargins(0.5, 0.5, 0.75, 0.5);
    heading(canvas, QStringLiteral("Giving Summary"));
    canvas.clearTabs();
    // The four columns end where the rule under the table ends: 0.75 + 3.0 + 1.5 + 1.5 + 1.2 =
    // 7.95.
    canvas.addTab(TabStop::at(0.75, 3.0).withBox(BoxLine::All).withMargin(0.05));
    canvas.addTab(TabStop::following(1.5, Justify::Right).withBox(BoxLine::All).withMargin(0.05));
    canvas.addTab(TabStop::following(1.5, Justify::Right).withBox(BoxLine::All).withMargin(0.05));
    canvas.addTab(TabStop::following(1.2, Justify::Center).withBox(BoxLine::All));
    canvas.setBold(true);
    canvas.setTabShade(30);
    // The leading tab moves to the first tab stop, so every column, the first included, is boxed
    // and shaded.
    canvas.println(QStringLiteral("\tAccount\tPrior\tCurrent\tPledged"));
    canvas.setBold(false);
    // Stops early as soon as run.keepGoing() returns false, so a report can end mid-table.
    for (int row = 0; row < 30 && run.keepGoing(); ++row) {
        // Odd rows get shade 8 and even rows none, which gives alternating bands.
        canvas.setTabShade(row % 2 ? 8 : 0);
        // Row 0 prints "Account 1", 100.00, 40.50 and "no". Row 3 prints "Account 4" with a
        // superscript M, then 121.00, 49.50 and "no".
        canvas.println(QStringLiteral("\tAccount %1%2\t%3.00\t%4.50\t%5")
                           .arg(row + 1)
                           .arg(row == 3 ? StyleCodes::superscriptOn() + QStringLiteral("M") + StyleCodes::superscriptOff()
                                         : QString())
                           .arg(100 + row * 7)
                           .arg(40 + row * 3)
                           .arg(row % 3 ? QStringLiteral("yes") : QStringLiteral("no")));
    }
    // Resets the shade so that no later line is shaded.
    canvas.setTabShade(0);
    canvas.setPenWidth(0.02);
    canvas.drawLine(0.75, canvas.lineTop() + 0.05, 7.95, canvas.lineTop() + 0.05);

    canvas.newPage();
    heading(canvas, QStringLiteral("Statement Message"));
    MemoBuffer memo(longMessage(), 1.0, 7.5);
    // Each pass prints as many memo lines as the page still holds. If text remains, a new page is
    // begun with the "continued" heading before the next pass.
    while (!memo.finished()) {
        canvas.printMemo(memo, canvas.linesLeft());
        if (!memo.finished()) {
            canvas.newPage();
            heading(canvas, QStringLiteral("Statement Message (continued)"));
        }
    }

    canvas.newLine();
    const double top = canvas.lineTop();
    canvas.setPenWidth(0.01);
    // The frame lies 0.05 outside the picture on every side: the picture spans 1.0 to 3.22, the
    // frame 0.95 to 3.27.
    canvas.drawRect(0.95, top - 0.05, 3.27, top + 1.9);
    // If the picture is refused, it is left out and the image count check below fails.
    if (const std::optional<QByteArray> bytes = canvas.readPicture(picture, SamplePictureFile))
        canvas.drawPicture(*bytes, 1.0, top, 3.22, top + 1.85);
    BarcodeStyle style;
    style.narrowWidth = 0.012;
    style.wideFactor = 3.0;
    style.height = 0.35;
    style.readableText = true;
    canvas.setFont(QStringLiteral("Courier New"), 9);
    canvas.printBarcode(4.0, top, QStringLiteral("00042"), style);
    canvas.setPenWidth(8.0 / 300.0);
    // The box's horizontal centre is (4.0 + 7.485) / 2 = 5.7425, which is where the name is
    // centred below.
    canvas.drawRoundRect(4.0, top + 0.8, 7.485, top + 2.7, 0.25, 0.25);
    canvas.setFont(QStringLiteral("Times New Roman"), 36);
    canvas.setBold(true);
    // Puts the name 1.1 below the block top, inside the rounded box, which begins at top + 0.8.
    canvas.setLineTop(top + 1.1);
    canvas.printCenter(5.74, QStringLiteral("Mary Smith"));
}

// Counts "/Type /Page" objects. The [^s] excludes the "/Pages" tree node. Latin-1 maps each byte
// to one character, so binary stream data cannot break the search.
int pdfPages(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

} // namespace

TEST(SampleReportTest, RendersToPdfAndRtf)
{
    qel::test::TempFolder folder;
    const QString keep = qEnvironmentVariable("QEL_REPORT_SAMPLE_DIR");
    // Files stay in QEL_REPORT_SAMPLE_DIR when it is set; the picture always goes to the temporary
    // folder.
    const QString outDir = keep.isEmpty() ? folder.path() : keep;
    QDir().mkpath(outDir);
    const QString picture = samplePicture(folder.file(QStringLiteral("family.jpg")));
    ASSERT_FALSE(picture.isEmpty()) << "JPEG writing is not available";
    ReportCanvas reader;
    // Checks, before any rendering, that the picture passes the cap and decodes at its drawn size.
    const std::optional<QByteArray> bytes = reader.readPicture(picture, SamplePictureFile);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(ReportCanvas::pictureSize(*bytes), QSize(640, 480));

    for (const Destination destination : {Destination::PdfFile, Destination::RtfFile}) {
        RunOptions options;
        options.destination = destination;
        options.title = QStringLiteral("Sample report");
        options.filePath = QDir(outDir).filePath(destination == Destination::PdfFile ? QStringLiteral("sample.pdf")
                                                                                    : QStringLiteral("sample.rtf"));
        ReportRun run(options);
        const RunResult result = run.execute(
            [&](ReportCanvas& canvas, ReportRun& r) { sampleReport(canvas, r, picture); });
        // The run's message is printed when the report is not delivered.
        ASSERT_EQ(result.outcome, RunOutcome::Delivered) << result.message.toStdString();
        EXPECT_EQ(result.pages, 3);

        const ReportDocument& doc = *run.document();
        int images = 0;
        int barcodes = 0;
        // Page index 2 is the third page, where the block after the memo lands.
        for (const Primitive& item : doc.page(2).items) {
            images += item.kind == PrimitiveKind::Image;
            barcodes += item.kind == PrimitiveKind::Barcode;
        }
        EXPECT_EQ(images, 1);
        EXPECT_EQ(barcodes, 1);
        EXPECT_GT(doc.texts(1).size(), 20u);  // the memo fills the second page and goes on

        QFile file(options.filePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (destination == Destination::PdfFile) {
            EXPECT_TRUE(bytes.startsWith("%PDF-"));
            EXPECT_EQ(pdfPages(bytes), 3);
            EXPECT_TRUE(bytes.contains("/Image"));
        } else {
            // Three pages give two page breaks.
            EXPECT_EQ(bytes.count("\\page"), 2);
            // \tqr is RTF's right-aligned tab, which comes from the Justify::Right columns.
            EXPECT_TRUE(bytes.contains("\\tqr"));
            EXPECT_TRUE(bytes.contains("Statement Message (continued)"));
        }
    }
}
