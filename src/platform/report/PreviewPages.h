#pragma once

#include <QAbstractScrollArea>

#include <memory>
#include <vector>

#include "platform/report/PainterRenderer.h"
#include "platform/report/ReportDocument.h"

namespace qel::report {

// The pages of a preview, one under the other. Only the part of a page that is in view is painted,
// from the recorded document straight onto the screen, each time it is shown: a page paints in
// well under a millisecond, so no pictures of pages are kept, and a preview of thousands of pages
// opens at once and holds no more than the document.
// The pages of a run still drawing come as they are finished (showPages); when the run is over its
// whole document takes the place of the one being drawn (setDocument).
class PreviewPages : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Every page of a finished document.
    PreviewPages(std::shared_ptr<const ReportDocument> document, const PageOverride& override, QWidget* parent = nullptr);
    // A document being drawn: no page until showPages. It must outlive the view or its setDocument.
    PreviewPages(const ReportDocument& drawing, const PageOverride& override, QWidget* parent = nullptr);

    // Shows the document's first `count` pages (more than before; its pages up to there finished).
    void showPages(int count);
    // The whole document of the run, with the same pages as the one drawn; shows every page.
    void setDocument(std::shared_ptr<const ReportDocument> document);

    int pageCount() const { return pageCount_; }
    // 1-based: the page at the top of the view.
    int currentPage() const;
    void setCurrentPage(int page);
    // 1.0 shows the paper at its own size on the screen.
    double zoomFactor() const { return zoom_; }
    void setZoomFactor(double factor);
    void fitToWidth();

    // Pages painted since the preview opened (a page painted again counts again).
    int paintedPages() const { return painted_; }

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Pages of one size one after another, from `first` on until the next run's first: a long
    // preview keeps one of them for all its pages, not a size and a place for each page.
    struct PageRun {
        int first = 0;
        QSizeF inches;
        int top = 0;  // of its first page, in pixels at the zoom
    };

    double pixelsPerInch() const;
    // From one page's top to the next one's in run `run`, in pixels at the zoom.
    int pitch(size_t run) const;
    size_t runOf(int index) const;
    // Positions of the runs from `first` on, at the zoom, and the scroll ranges.
    void layOutPages(size_t first = 0);
    QRect pageRect(int index) const;  // in the pages' own coordinates (before scrolling)
    int pageAt(int y) const;
    void paintPage(QPainter& painter, int index, const QRect& onScreen, const QRect& shown);

    std::shared_ptr<const ReportDocument> whole_;  // the finished document, when there is one
    const ReportDocument* document_;
    PageOverride override_;
    std::unique_ptr<PainterRenderer> renderer_;
    std::vector<PageRun> runs_;
    int pageCount_ = 0;
    int contentHeight_ = 0;
    int contentWidth_ = 0;
    int widest_ = 0;  // pixels, the widest page
    double zoom_ = 1.0;
    int painted_ = 0;
};

} // namespace qel::report
