#include "platform/report/PreviewPages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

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
    const size_t first = sizes_.size();
    if (count <= int(first))
        return;
    // Pages of one run mostly share their paper: its size is worked out once for each change.
    for (size_t i = first; i < size_t(count); ++i) {
        const PageSetup& setup = document_->page(int(i)).setup;
        if (i > 0 && sameSize(document_->page(int(i) - 1).setup, setup))
            sizes_.push_back(sizes_.back());
        else
            sizes_.push_back(pageLayoutFor(setup, override_).fullRect(QPageLayout::Inch).size());
    }
    tops_.resize(sizes_.size());
    layOutPages(first);
    // Pages that come below the view are only counted; what comes into view is painted.
    if (tops_[first] <= verticalScrollBar()->value() + viewport()->height())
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

void PreviewPages::layOutPages(size_t first)
{
    const double ppi = pixelsPerInch();
    if (first == 0) {
        contentHeight_ = kGap;
        widest_ = 0;
    }
    int y = contentHeight_;
    for (size_t i = first; i < sizes_.size(); ++i) {
        tops_[i] = y;
        y += qRound(sizes_[i].height() * ppi) + kGap;
        widest_ = std::max(widest_, qRound(sizes_[i].width() * ppi));
    }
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
    for (const QSizeF& inches : sizes_)
        widest = std::max(widest, inches.width());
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
    renderer_->renderPage(painter, index, pixelsPerInch(), pixelsPerInch());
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
