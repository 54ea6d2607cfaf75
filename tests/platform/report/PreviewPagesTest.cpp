#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include "platform/report/PreviewPages.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportPreviewDialog.h"
#include "support/TempFolder.h"

using namespace qel::report;

namespace {

constexpr int kPages = 300;

// A long list: a heading and 30 names a page.
std::shared_ptr<const ReportDocument> longList()
{
    ReportCanvas canvas;
    for (int page = 1; page <= kPages; ++page) {
        if (page > 1)
            canvas.newPage();
        canvas.home();
        canvas.println(QStringLiteral("Name, Address & Phone"));
        for (int row = 0; row < 30; ++row)
            canvas.println(QStringLiteral("Name %1 %2").arg(page).arg(row));
    }
    return std::make_shared<const ReportDocument>(canvas.takeDocument());
}

int inkedPixels(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            inked += qGray(image.pixel(x, y)) < 100;
    return inked;
}

struct ShownPreview {
    ReportPreviewDialog dialog;

    explicit ShownPreview(std::shared_ptr<const ReportDocument> document) : dialog(std::move(document), QStringLiteral("Names"))
    {
        dialog.resize(900, 700);
        dialog.show();
        grab();
    }
    PreviewPages& pages() { return dialog.pages(); }
    // What the viewer sees now.
    QImage grab() { return pages().viewport()->grab().toImage(); }
    // What the viewer sees after going to `page`.
    QImage showPage(int page)
    {
        pages().setCurrentPage(page);
        return grab();
    }
};

} // namespace

TEST(PreviewPagesTest, TheCountAndTheFirstPageShowBeforeTheOtherPagesArePainted)
{
    ShownPreview preview(longList());
    EXPECT_EQ(preview.pages().pageCount(), kPages);
    EXPECT_EQ(preview.dialog.findChild<QLabel*>(QStringLiteral("PageCount"))->text().trimmed(),
              QStringLiteral("of %1").arg(kPages));
    EXPECT_EQ(preview.pages().currentPage(), 1);
    // The first page is on screen, with its text; only the pages in view (and one ahead) were painted.
    EXPECT_GT(inkedPixels(preview.grab()), 50);
    EXPECT_GE(preview.pages().paintedPages(), 1);
    EXPECT_LE(preview.pages().paintedPages(), 3);
}

TEST(PreviewPagesTest, ScrollingThroughThePagesPaintsThePagesComingIntoView)
{
    ShownPreview preview(longList());
    auto* pageBox = preview.dialog.findChild<QSpinBox*>(QStringLiteral("PageNumber"));
    ASSERT_NE(pageBox, nullptr);
    for (int page = 1; page <= kPages; page += 7) {
        const QImage shown = preview.showPage(page);
        EXPECT_EQ(preview.pages().currentPage(), page);
        EXPECT_EQ(pageBox->value(), page);
        EXPECT_GT(inkedPixels(shown), 50) << "page " << page;
    }
    EXPECT_GE(preview.pages().paintedPages(), kPages / 7);

    // Zoomed far out many pages are in view at once, and all of them are painted.
    const int paintedBefore = preview.pages().paintedPages();
    preview.dialog.resize(900, 1600);
    preview.pages().setZoomFactor(0.1);
    preview.showPage(1);
    EXPECT_GT(preview.pages().paintedPages() - paintedBefore, 8);

    // Typing a page number goes there.
    preview.pages().setZoomFactor(1.0);
    pageBox->setValue(123);
    EXPECT_EQ(preview.pages().currentPage(), 123);
}

// Printing from the preview prints every page, its progress showing in "Report Status"; "Abort
// printing" stops after the page being printed, with the pages before it kept.
TEST(PreviewPagesTest, PrintingFromThePreviewPrintsEveryPageUnlessAborted)
{
    struct Case {
        std::optional<int> abortAt;
        int printed;
    };
    for (const Case c : {Case{std::nullopt, kPages}, Case{5, 5}, Case{1, 1}}) {
        qel::test::TempFolder folder;
        ShownPreview preview(longList());
        preview.showPage(2);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.file(QStringLiteral("printed.pdf")));
        QStringList shown;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* status = preview.dialog.findChild<QProgressDialog*>(QStringLiteral("PrintStatus"));
            if (!status)
                return;
            const QString text = status->findChild<QLabel*>()->text();
            if (shown.isEmpty() || shown.back() != text)
                shown << text;
            if (c.abortAt && text == QStringLiteral("Printing page %1").arg(*c.abortAt))
                status->findChild<QPushButton*>()->click();
        });
        watcher.start(0);
        ASSERT_TRUE(preview.dialog.print(printer));
        watcher.stop();
        QFile file(printer.outputFileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page[^s]"));
        EXPECT_EQ(QString::fromLatin1(file.readAll()).count(pageObject), c.printed);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.back(), QStringLiteral("Printing page %1").arg(c.printed));
        EXPECT_EQ(preview.dialog.findChild<QProgressDialog*>(QStringLiteral("PrintStatus")), nullptr);
    }
}

// At every zoom the screen shows the page as it is painted on a picture of that resolution: texts
// grow and shrink with their positions.
TEST(PreviewPagesTest, EachZoomShowsThePageAsPaintedAtThatResolution)
{
    const auto document = longList();
    ShownPreview preview(document);
    for (const double zoom : {1.0, 0.5, 1.5}) {
        preview.pages().setZoomFactor(zoom);
        const QImage shown = preview.showPage(2);
        const QRect page(QPoint(), QSize(qRound(8.5 * preview.pages().logicalDpiY() * zoom), 300));
        const QPoint at((std::max(shown.width(), page.width() + 24) - page.width()) / 2, 12);
        const double dpi = preview.pages().logicalDpiY() * zoom;
        QImage painted(page.size(), QImage::Format_RGB32);
        painted.fill(Qt::white);
        painted.setDotsPerMeterX(qRound(dpi / 0.0254));
        painted.setDotsPerMeterY(qRound(dpi / 0.0254));
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing);
        PainterRenderer(*document).renderPage(painter, 1, dpi, dpi);
        painter.end();
        const QImage onScreen = shown.copy(QRect(at, page.size()).intersected(shown.rect())).convertToFormat(QImage::Format_RGB32);
        const QImage expected = painted.copy(QRect(QPoint(), onScreen.size()));
        EXPECT_GT(inkedPixels(expected), 20) << "zoom " << zoom;
        EXPECT_EQ(onScreen, expected) << "zoom " << zoom;
    }
}

// Pages on other papers take their own room, also those of a run still drawing, whose finished
// pages are no longer held: every page is found at its own place, one under the other.
TEST(PreviewPagesTest, EachPageOfARunOnSeveralPapersIsFoundAtItsOwnPlace)
{
    const PageSetup legal = PageSetup::fromPaper(*findPaperSize(QStringLiteral("Legal")));
    const std::vector<PageSetup> papers{PageSetup(), PageSetup(), legal, legal,
                                        PageSetup::fromPaper(*findPaperSize(QStringLiteral("Letter")), Orientation::Landscape),
                                        PageSetup()};
    ReportCanvas canvas;
    canvas.packFinishedPages();
    ReportPreviewDialog dialog(canvas.document(), QStringLiteral("Papers"));
    // Lower than a page, so that each page can be scrolled to the top.
    dialog.resize(900, 300);
    dialog.show();
    for (size_t page = 0; page < papers.size(); ++page) {
        if (page > 0)
            canvas.newPage();
        canvas.setPageSetup(papers[page]);
        canvas.home();
        canvas.println(QStringLiteral("Page %1").arg(page + 1));
        dialog.showFinishedPages(canvas.document().finishedPages());
    }
    ASSERT_EQ(dialog.pages().pageCount(), 5);
    EXPECT_TRUE(canvas.document().pages().size() < papers.size());

    const auto tops = [&] {
        std::vector<int> tops;
        for (int page = 1; page <= dialog.pages().pageCount(); ++page) {
            dialog.pages().setCurrentPage(page);
            EXPECT_EQ(dialog.pages().currentPage(), page);
            tops.push_back(dialog.pages().verticalScrollBar()->value());
        }
        return tops;
    };
    const auto expectHeights = [&](const std::vector<int>& tops) {
        const double dpi = dialog.pages().logicalDpiY() * dialog.pages().zoomFactor();
        for (size_t page = 0; page + 1 < tops.size(); ++page)
            EXPECT_EQ(tops[page + 1] - tops[page], qRound(papers[page].height() * dpi) + 12) << "page " << page + 1;
    };
    dialog.pages().setZoomFactor(0.5);
    expectHeights(tops());
    // The run is over: the last page joins, and the pages keep their places.
    dialog.runEnded(std::make_shared<const ReportDocument>(canvas.takeDocument()));
    ASSERT_EQ(dialog.pages().pageCount(), 6);
    dialog.pages().setZoomFactor(1.0);
    expectHeights(tops());
}
