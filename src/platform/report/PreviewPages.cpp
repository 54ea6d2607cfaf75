#include "platform/report/PreviewPages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/report/UnreadablePage.h"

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
    : PreviewPages(*document, override, parent)
{
    setDocument(std::move(document));
}

PreviewPages::PreviewPages(const ReportDocument& drawing, const PageOverride& override, QWidget* parent)
    : QAbstractScrollArea(parent)
    , document_(&drawing)
    , override_(override)
    , renderer_(std::make_unique<PainterRenderer>(drawing))
{
    setObjectName(QStringLiteral("PreviewPages"));
    // The paint event fills what the pages leave of the view, so pixels under a page are set once.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    layOutPages();
}

void PreviewPages::showPages(int count)
{
    const int first = pageCount_;
    if (count <= first)
        return;
    const size_t changedRun = runs_.empty() ? 0 : runs_.size() - 1;
    // Pages of one run mostly share their paper: its size is worked out once for each change.
    for (int i = first; i < count; ++i) {
        const PageSetup& setup = document_->paper(i);
        if (i > 0 && sameSize(document_->paper(i - 1), setup))
            continue;
        const QSizeF inches = pageLayoutFor(setup, override_).fullRect(QPageLayout::Inch).size();
        if (runs_.empty() || runs_.back().inches != inches)
            runs_.push_back(PageRun{i, inches, 0});
    }
    pageCount_ = count;
    layOutPages(changedRun);
    // Pages that come below the view are only counted; what comes into view is painted.
    if (pageRect(first).top() <= verticalScrollBar()->value() + viewport()->height())
        viewport()->update();
}

void PreviewPages::setDocument(std::shared_ptr<const ReportDocument> document)
{
    whole_ = std::move(document);
    document_ = whole_.get();
    renderer_ = std::make_unique<PainterRenderer>(*document_);
    renderer_->setTextZoom(zoom_);
    showPages(document_->pageCount());
}

double PreviewPages::pixelsPerInch() const
{
    return logicalDpiY() * zoom_;
}

int PreviewPages::pitch(size_t run) const
{
    return qRound(runs_[run].inches.height() * pixelsPerInch()) + kGap;
}

size_t PreviewPages::runOf(int index) const
{
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
                                        [](int page, const PageRun& run) { return page < run.first; });
    return size_t(std::max<ptrdiff_t>(0, after - runs_.begin() - 1));
}

void PreviewPages::layOutPages(size_t first)
{
    const double ppi = pixelsPerInch();
    if (first == 0)
        widest_ = 0;
    for (size_t r = first; r < runs_.size(); ++r) {
        runs_[r].top = r == 0 ? kGap : runs_[r - 1].top + (runs_[r].first - runs_[r - 1].first) * pitch(r - 1);
        widest_ = std::max(widest_, qRound(runs_[r].inches.width() * ppi));
    }
    const int y = runs_.empty() ? kGap : runs_.back().top + (pageCount_ - runs_.back().first) * pitch(runs_.size() - 1);
    contentHeight_ = y;
    contentWidth_ = widest_ + 2 * kGap;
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
    const size_t r = runOf(index);
    const QSizeF inches = runs_[r].inches;
    const int width = qRound(inches.width() * ppi);
    const int left = (std::max(contentWidth_, viewport()->width()) - width) / 2;
    return QRect(left, runs_[r].top + (index - runs_[r].first) * pitch(r), width, qRound(inches.height() * ppi));
}

int PreviewPages::pageAt(int y) const
{
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), y,
                                        [](int at, const PageRun& run) { return at < run.top; });
    if (after == runs_.begin())
        return 0;
    const size_t r = size_t(after - runs_.begin() - 1);
    const int last = r + 1 < runs_.size() ? runs_[r + 1].first - 1 : pageCount_ - 1;
    return std::min(last, runs_[r].first + (y - runs_[r].top) / pitch(r));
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
    verticalScrollBar()->setValue(pageRect(index).top() - kGap);
}

void PreviewPages::setZoomFactor(double factor)
{
    const int page = currentPage();
    zoom_ = std::clamp(factor, kMinZoom, kMaxZoom);
    // Positions at the zoom; the screen's own resolution stands for 100 %, so texts are made
    // larger or smaller by the zoom.
    renderer_->setTextZoom(zoom_);
    layOutPages();
    setCurrentPage(page);
    viewport()->update();
}

void PreviewPages::fitToWidth()
{
    double widest = 0;
    for (const PageRun& run : runs_)
        widest = std::max(widest, run.inches.width());
    if (widest > 0)
        setZoomFactor((viewport()->width() - 2 * kGap) / (widest * logicalDpiY()));
}

void PreviewPages::paintPage(QPainter& painter, int index, const QRect& onScreen, const QRect& shown)
{
    // Only the part of the page in view is touched; what the page draws past its paper is cut off,
    // as the paper cuts it off.
    const QRect visible = onScreen & shown;
    painter.fillRect(visible, Qt::white);
    painter.save();
    painter.setClipRect(visible);
    painter.translate(onScreen.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    try {
        renderer_->renderPage(painter, index, pixelsPerInch(), pixelsPerInch());
    } catch (const UnreadablePage& unreadable) {
        // Said on the page itself: a paint event has no one to throw to, and a blank page would
        // pass for an empty one.
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(), onScreen.size()).adjusted(kGap, kGap, -kGap, -kGap),
                         Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, unreadable.message());
    }
    painter.restore();
    ++painted_;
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
    for (int index = pageAt(shown.top()); index < pageCount(); ++index) {
        const QRect rect = pageRect(index);
        if (rect.top() > shown.bottom())
            break;
        if (!rect.intersects(shown))
            continue;
        const QRect onScreen = rect.translated(-scrolled);
        paintPage(painter, index, onScreen, event->rect());
        background -= onScreen;
    }
    for (const QRect& rect : background)
        painter.fillRect(rect, palette().dark());
}

void PreviewPages::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOutPages();
}

void PreviewPages::scrollContentsBy(int dx, int dy)
{
    // What stays in view moves along; only the strip that comes into view is painted.
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    emit currentPageChanged(currentPage());
}

} // namespace qel::report
