#include "platform/report/PreviewPages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace qel::report {

namespace {

constexpr int kGap = 12;  // pixels around each page
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 5.0;

bool sameSize(const PageSetup& a, const PageSetup& b)
{
    return a.paperName == b.paperName && a.paperWidth == b.paperWidth && a.paperHeight == b.paperHeight
        && a.orientation == b.orientation;
}

} // namespace

PreviewPages::PreviewPages(std::shared_ptr<const ReportDocument> document, const PageOverride& override, QWidget* parent)
    : QAbstractScrollArea(parent)
    , document_(std::move(document))
    , renderer_(*document_, TextRuns::Plain)
{
    setObjectName(QStringLiteral("PreviewPages"));
    // The paint event fills what the pages leave of the view, so pixels under a page are set once.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Pages of one run mostly share their paper: its size is worked out once for each change.
    sizes_.reserve(size_t(document_->pageCount()));
    const PageSetup* last = nullptr;
    for (const ReportPage& page : document_->pages()) {
        if (!last || !sameSize(*last, page.setup))
            sizes_.push_back(pageLayoutFor(page.setup, override).fullRect(QPageLayout::Inch).size());
        else
            sizes_.push_back(sizes_.back());
        last = &page.setup;
    }
    tops_.resize(sizes_.size());
    layOutPages();
}

double PreviewPages::pixelsPerInch() const
{
    return logicalDpiY() * zoom_;
}

void PreviewPages::layOutPages()
{
    const double ppi = pixelsPerInch();
    int y = kGap;
    int widest = 0;
    for (size_t i = 0; i < sizes_.size(); ++i) {
        tops_[i] = y;
        y += qRound(sizes_[i].height() * ppi) + kGap;
        widest = std::max(widest, qRound(sizes_[i].width() * ppi));
    }
    contentWidth_ = widest + 2 * kGap;
    const QSize view = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, y - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth_ - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(40);
}

QRect PreviewPages::pageRect(int index) const
{
    const double ppi = pixelsPerInch();
    const QSizeF inches = sizes_[size_t(index)];
    const int width = qRound(inches.width() * ppi);
    const int left = (std::max(contentWidth_, viewport()->width()) - width) / 2;
    return QRect(left, tops_[size_t(index)], width, qRound(inches.height() * ppi));
}

int PreviewPages::pageAt(int y) const
{
    const auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
    return std::max(0, int(after - tops_.begin()) - 1);
}

int PreviewPages::currentPage() const
{
    return pageCount() == 0 ? 0 : pageAt(verticalScrollBar()->value() + kGap) + 1;
}

void PreviewPages::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    const int index = std::clamp(page, 1, pageCount()) - 1;
    verticalScrollBar()->setValue(tops_[size_t(index)] - kGap);
}

void PreviewPages::setZoomFactor(double factor)
{
    const int page = currentPage();
    zoom_ = std::clamp(factor, kMinZoom, kMaxZoom);
    // Pictures at the old size are of no more use.
    kept_.clear();
    layOutPages();
    setCurrentPage(page);
    viewport()->update();
}

void PreviewPages::fitToWidth()
{
    double widest = 0;
    for (const QSizeF& inches : sizes_)
        widest = std::max(widest, inches.width());
    if (widest > 0)
        setZoomFactor((viewport()->width() - 2 * kGap) / (widest * logicalDpiY()));
}

QImage PreviewPages::pageImage(int index)
{
    const auto found = std::find_if(kept_.begin(), kept_.end(), [index](const Kept& kept) { return kept.index == index; });
    if (found != kept_.end()) {
        if (found != kept_.begin()) {
            Kept kept = std::move(*found);
            kept_.erase(found);
            kept_.push_front(std::move(kept));
        }
        return kept_.front().image;
    }
    // Painted in the screen's own pixels; fonts take their size from the picture's resolution.
    const double scale = devicePixelRatioF();
    const double dpi = pixelsPerInch() * scale;
    const QSize size = pageRect(index).size() * scale;
    // The picture of the page shown longest ago makes room for this one, and its memory is used
    // again: a fresh picture of a page costs as much to come by as to paint.
    QImage image;
    if (int(kept_.size()) >= kKeptPages) {
        if (kept_.back().image.size() == size)
            image = std::move(kept_.back().image);
        kept_.pop_back();
    }
    if (image.isNull())
        image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer_.renderPage(painter, index, dpi, dpi);
    painter.end();
    ++painted_;
    kept_.push_front(Kept{index, image});
    return image;
}

void PreviewPages::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    if (pageCount() == 0) {
        painter.fillRect(event->rect(), palette().dark());
        return;
    }
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect shown = event->rect().translated(scrolled);
    QRegion background = event->region();
    int shownPages = 0;
    for (int index = pageAt(shown.top()); index < pageCount(); ++index) {
        const QRect rect = pageRect(index);
        if (rect.top() > shown.bottom())
            break;
        if (!rect.intersects(shown))
            continue;
        const QRect onScreen = rect.translated(-scrolled);
        painter.drawImage(onScreen, pageImage(index));
        background -= onScreen;
        lastShown_ = index;
        ++shownPages;
    }
    for (const QRect& rect : background)
        painter.fillRect(rect, palette().dark());
    // The page after the view is painted once the view is, so scrolling on finds it ready.
    if (!aheadPending_ && shownPages < kKeptPages && lastShown_ + 1 < pageCount()) {
        aheadPending_ = true;
        QTimer::singleShot(0, this, &PreviewPages::paintAhead);
    }
}

void PreviewPages::paintAhead()
{
    aheadPending_ = false;
    const int next = lastShown_ + 1;
    if (next < pageCount() && std::none_of(kept_.begin(), kept_.end(), [next](const Kept& kept) { return kept.index == next; })) {
        // Ahead of the view it is the least wanted: it goes first when a page in view needs room.
        pageImage(next);
        std::rotate(kept_.begin(), kept_.begin() + 1, kept_.end());
    }
}

void PreviewPages::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOutPages();
}

void PreviewPages::scrollContentsBy(int, int)
{
    viewport()->update();
    emit currentPageChanged(currentPage());
}

} // namespace qel::report
