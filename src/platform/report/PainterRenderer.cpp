/*
 * Paints a recorded report onto any QPainter. renderPage walks one page's primitives and switches
 * between the caller's transform (device dots, for text and vector drawings) and an inch-scaled
 * transform (for lines, boxes, shades, images and barcodes). Fonts are built on first use for each
 * document font index and scaled by the text zoom. A text met again in the same font is laid out
 * once per device and replayed as glyph runs. renderAll drives a paged device: it orders pages by
 * range and copies, changes the layout only when a page needs another one, and abandons the output
 * when a page cannot be read.
 */
#include "platform/report/PainterRenderer.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <QPaintEngine>
#include <QTextLayout>

#include <algorithm>

#include "platform/report/FontResolver.h"
#include "platform/report/PageBufferHeap.h"
#include "platform/report/UnreadablePage.h"

namespace qel::report {

namespace {

QColor shadeColor(int percent)
{
    // Percent is darkness: 0 gives white, 100 black, and 25 gives level 0.75, a light grey; the
    // clamp keeps other values inside that scale.
    const double level = 1.0 - std::clamp(percent, 0, 100) / 100.0;
    return QColor::fromRgbF(static_cast<float>(level), static_cast<float>(level), static_cast<float>(level));
}

// Stops an output whose pages cannot all be painted: a printer's job is cancelled where its driver
// can, and a PDF file the printer was writing is removed rather than left holding part of the
// pages. A PDF writer's own file is the caller's to drop.
void abandonOutput(QPagedPaintDevice& device, QPainter& painter)
{
    // The cast is null for any device that is not a QPrinter, such as a QPdfWriter, so only a
    // printer job is aborted.
    auto* printer = dynamic_cast<QPrinter*>(&device);
    if (printer)
        printer->abort();
    // The painter is ended before the file is removed, so painting has stopped when the file goes.
    painter.end();
    if (printer && printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        QFile::remove(printer->outputFileName());
}

} // namespace

QPageLayout pageLayoutFor(const PageSetup& pageSetup, const PageOverride& override)
{
    // With fedStockPages the size comes from the stock fed on the page, not from the page's own
    // setup.
    const PageSetup setup = override.fedStockPages ? pageSetup.stockPage() : pageSetup;
    // An override's paper or orientation wins over the page's own; margins are zero because the
    // device is set to full-page.
    const QPageSize size = override.paper
        ? *override.paper
        : QPageSize(QSizeF(setup.paperWidth, setup.paperHeight), QPageSize::Inch, setup.paperName, QPageSize::ExactMatch);
    const Orientation orientation = override.orientation.value_or(setup.orientation);
    return QPageLayout(size, orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

void renderDevicePage(PainterRenderer& renderer, QPainter& painter, const QPaintDevice& device, const PageSetup& setup,
                      const PageOverride& override, int pageIndex)
{
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    // Without fedStockPages, or on a page with no fed stock, the page is drawn whole.
    if (!override.fedStockPages || !setup.fedStock) {
        renderer.renderPage(painter, pageIndex, dpiX, dpiY);
        return;
    }
    painter.save();
    // Moving the origin up and left by the stock's offset puts the stock's corner at the device's
    // corner: a left offset of 0.5 inch at 1200 dpi moves it by 600 dots. save and restore keep
    // the shift off later pages.
    painter.translate(-setup.fedStock->left * dpiX, -setup.fedStock->top * dpiY);
    renderer.renderPage(painter, pageIndex, dpiX, dpiY);
    painter.restore();
}

// One slot per document font, each built only when first asked for.
PainterRenderer::PainterRenderer(const ReportDocument& document)
    : document_(document)
    , fonts_(document.fonts().size())
    , fontReady_(document.fonts().size(), false)
{
}

void PainterRenderer::setTextZoom(double zoom)
{
    // The same zoom keeps both caches; a new one drops every built font and laid-out text, since
    // both depend on the point size.
    if (zoom == textZoom_)
        return;
    textZoom_ = zoom;
    std::fill(fontReady_.begin(), fontReady_.end(), false);
    texts_.clear();
}

const QFont& PainterRenderer::deviceFont(int index)
{
    const auto i = static_cast<size_t>(index);
    // A font index past the cache grows both vectors to the document's current font count.
    if (i >= fonts_.size()) {
        // A document still being drawn has gained fonts since the renderer was made.
        fonts_.resize(document_.fonts().size());
        fontReady_.resize(document_.fonts().size(), false);
    }
    if (!fontReady_[i]) {
        fonts_[i] = FontResolver::makeFont(document_.font(index));
        // A 10 pt font at zoom 1.5 becomes 15 pt.
        if (textZoom_ != 1.0)
            fonts_[i].setPointSizeF(fonts_[i].pointSizeF() * textZoom_);
        fontReady_[i] = true;
    }
    return fonts_[i];
}

const QList<QGlyphRun>* PainterRenderer::repeatedText(QPainter& painter, const Primitive& item)
{
    // At most this many distinct font and text pairs are tracked; once full, new texts always take
    // the plain text path.
    constexpr qsizetype MaxTexts = 4096;
    // Underlines are drawn by the text path only.
    if (document_.font(item.font).underline)
        return nullptr;
    // A layout depends on the device it was made for, so a new device clears every cached text.
    if (painter.device() != textDevice_) {
        texts_.clear();
        textDevice_ = painter.device();
    }
    const auto found = texts_.find(std::pair(item.font, item.text));
    // The first sighting only records the pair with no glyphs and returns nothing, so a text seen
    // once costs no layout; the second sighting lays it out and later ones reuse it.
    if (found == texts_.end()) {
        if (texts_.size() < MaxTexts)
            texts_.insert(std::pair(item.font, item.text), std::nullopt);
        return nullptr;
    }
    if (!found->has_value()) {
        QTextLayout layout(item.text, deviceFont(item.font), painter.device());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        QList<QGlyphRun> runs = line.glyphRuns();
        for (QGlyphRun& run : runs) {
            QList<QPointF> positions = run.positions();
            // Layout positions are measured from the line's top; subtracting the ascent makes them
            // relative to the baseline, matching drawText's anchor.
            for (QPointF& at : positions)
                at.ry() -= line.ascent();
            run.setPositions(positions);
        }
        *found = std::move(runs);
    }
    // The pointer is into texts_; the caller draws the runs at once, before another call can
    // change the hash.
    return &**found;
}

void PainterRenderer::renderPage(QPainter& painter, int pageIndex, double dpiX, double dpiY)
{
    // The returned items may live in unpacked_, so they are only read while this page is drawn.
    const std::vector<Primitive>& items = document_.items(pageIndex, unpacked_);
    painter.save();
    // base is the caller's transform (a preview's page offset, for example); inches adds the
    // dots-per-inch scale, so 1.0 inch becomes dpiX dots.
    const QTransform base = painter.worldTransform();
    QTransform inches = base;
    inches.scale(dpiX, dpiY);
    // Text is drawn unscaled at device positions so that fonts keep their point sizes; the other
    // primitives are drawn in inches under the scaling transform.
    bool scaled = false;
    // The world transform is set only when the wanted space differs from the current one.
    auto useInches = [&](bool wanted) {
        if (wanted != scaled) {
            painter.setWorldTransform(wanted ? inches : base);
            scaled = wanted;
        }
    };

    // -1 matches no font index, so the first text drawn through drawText sets its font.
    int currentFont = -1;
    QPen pen(Qt::black);
    // Square caps and miter joins make lines and box edges meet at corners without notches.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setBrush(Qt::NoBrush);

    for (const Primitive& item : items) {
        switch (item.kind) {
        case PrimitiveKind::Text: {
            useInches(false);
            painter.setPen(Qt::black);
            // Device dots: x at 1.5 inch on a 96 dpi screen gives 144.
            const QPointF baseline(item.x * dpiX, item.y * dpiY);
            if (const QList<QGlyphRun>* runs = repeatedText(painter, item)) {
                for (const QGlyphRun& run : *runs)
                    painter.drawGlyphRun(baseline, run);
                break;
            }
            // Glyph runs carry their own font, so only the drawText path needs setFont.
            if (item.font != currentFont) {
                painter.setFont(deviceFont(item.font));
                currentFont = item.font;
            }
            painter.drawText(baseline, item.text);
            break;
        }
        case PrimitiveKind::Line:
            useInches(true);
            // Pen widths are in inches, since the scaling transform is active.
            pen.setWidthF(item.penWidth);
            painter.setPen(pen);
            painter.drawLine(QPointF(item.x, item.y), QPointF(item.x2, item.y2));
            break;
        case PrimitiveKind::Rect:
            useInches(true);
            pen.setWidthF(item.penWidth);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Corner sizes are full diameters, halved here into radii in inches.
            if (item.cornerWidth > 0 || item.cornerHeight > 0)
                painter.drawRoundedRect(QRectF(item.x, item.y, item.width, item.height), item.cornerWidth / 2.0,
                                        item.cornerHeight / 2.0, Qt::AbsoluteSize);
            else
                painter.drawRect(QRectF(item.x, item.y, item.width, item.height));
            break;
        case PrimitiveKind::Shade:
            useInches(true);
            painter.fillRect(QRectF(item.x, item.y, item.width, item.height), shadeColor(item.shade));
            break;
        case PrimitiveKind::Image:
            useInches(true);
            painter.drawImage(QRectF(item.x, item.y, item.width, item.height),
                              document_.images().at(static_cast<size_t>(item.resource)));
            break;
        case PrimitiveKind::Vector: {
            // The drawing keeps its proportions, centred in its box.
            useInches(false);
            const VectorDrawing& drawing = document_.vectorDrawings().at(static_cast<size_t>(item.resource));
            // An empty size or missing callback draws nothing, which also keeps the scale below
            // free of a division by zero.
            if (drawing.size.isEmpty() || !drawing.draw)
                break;
            const QRectF box(item.x * dpiX, item.y * dpiY, item.width * dpiX, item.height * dpiY);
            // For a 200 by 100 dot box and a 4 by 4 drawing, the scale is min(50, 25) = 25, so the
            // drawing is 100 by 100 and starts 50 dots in from the left.
            const double scale = std::min(box.width() / drawing.size.width(), box.height() / drawing.size.height());
            const QSizeF drawn = drawing.size * scale;
            // save and restore keep whatever state the callback sets from reaching later items.
            painter.save();
            drawing.draw(painter, QRectF(QPointF(box.x() + (box.width() - drawn.width()) / 2.0,
                                                 box.y() + (box.height() - drawn.height()) / 2.0),
                                         drawn));
            painter.restore();
            break;
        }
        case PrimitiveKind::Barcode: {
            useInches(true);
            const BarcodeShape& shape = document_.barcode(item.resource);
            for (const BarcodeShape::Bar& bar : shape.bars)
                painter.fillRect(QRectF(item.x + bar.offset, item.y, bar.width, item.height), Qt::black);
            break;
        }
        }
    }
    // Restores the caller's transform, pen, brush and font.
    painter.restore();
}

std::vector<int> pagesInRange(int pageCount, const std::optional<PageRange>& range)
{
    // The range is clamped to the document: with 5 pages, 4..9 gives indexes 3 and 4, and 7..9
    // gives none.
    const int first = range ? std::max(range->first, 1) : 1;
    const int last = range ? std::min(range->last, pageCount) : pageCount;
    std::vector<int> pages;
    for (int page = first; page <= last; ++page)
        pages.push_back(page - 1);
    return pages;
}

std::vector<int> printedPages(int pageCount, const std::optional<PageRange>& range, const PrintCopies& copies)
{
    const std::vector<int> pages = pagesInRange(pageCount, range);
    // A count below one prints one copy.
    const int count = std::max(copies.count, 1);
    std::vector<int> order;
    order.reserve(pages.size() * count);
    // For pages 0 and 1 with two copies, collated gives 0 1 0 1 and uncollated gives 0 0 1 1.
    if (copies.collate) {
        for (int copy = 0; copy < count; ++copy)
            order.insert(order.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages)
            order.insert(order.end(), count, page);
    }
    return order;
}

OutputResult PainterRenderer::renderAll(QPagedPaintDevice& device, const PageOverride& override,
                                        const std::optional<PageRange>& range, const PrintCopies& copies,
                                        const PagePainted& pagePainted)
{
    if (document_.pageCount() == 0)
        return OutputResult::failure(QStringLiteral("The report has no pages."));
    const std::vector<int> pages = printedPages(document_.pageCount(), range, copies);
    if (pages.empty())
        return OutputResult::failure(QStringLiteral("The report has no pages in the range chosen."));
    KeepPageBuffersInHeap();
    // The first page's layout is set before begin, since begin starts that page.
    QPageLayout layout = pageLayoutFor(document_.page(pages.front()).setup, override);
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        return OutputResult::failure(QStringLiteral("The output could not be started."));
    try {
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const int i = pages[n];
            // Each later page may change the layout before newPage, and only when it differs, so a
            // run of same-sized pages keeps one layout.
            if (n > 0) {
                const QPageLayout next = pageLayoutFor(document_.page(i).setup, override);
                if (!next.isEquivalentTo(layout)) {
                    device.setPageLayout(next);
                    layout = next;
                }
                if (!device.newPage()) {
                    // The painter is ended before returning, so the device is not left active.
                    painter.end();
                    return OutputResult::failure(QStringLiteral("Page %1 could not be started.").arg(i + 1));
                }
            }
            renderDevicePage(*this, painter, device, document_.page(i).setup, override, i);
            // Progress counts printed pages, copies included, such as 3 of 10; false stops here,
            // and painter.end below still finishes the pages done.
            if (pagePainted && !pagePainted(int(n) + 1, int(pages.size())))
                break;
        }
    } catch (const UnreadablePage& unreadable) {
        // The printer job is cancelled and its PDF file removed; a PDF writer's file is dropped by
        // its caller.
        abandonOutput(device, painter);
        return OutputResult::failure(unreadable.message());
    }
    if (!painter.end())
        return OutputResult::failure(QStringLiteral("The output could not be finished."));
    return OutputResult::success();
}

} // namespace qel::report
