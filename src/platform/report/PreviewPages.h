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
class PreviewPages : public QAbstractScrollArea {
    Q_OBJECT
public:
    PreviewPages(std::shared_ptr<const ReportDocument> document, const PageOverride& override, QWidget* parent = nullptr);

    int pageCount() const { return int(tops_.size()); }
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
    double pixelsPerInch() const;
    void layOutPages();
    QRect pageRect(int index) const;  // in the pages' own coordinates (before scrolling)
    int pageAt(int y) const;
    void paintPage(QPainter& painter, int index, const QRect& onScreen, const QRect& shown);

    std::shared_ptr<const ReportDocument> document_;
    PainterRenderer renderer_;
    std::vector<QSizeF> sizes_;  // inches
    std::vector<int> tops_;      // pixels at the zoom
    int contentWidth_ = 0;
    double zoom_ = 1.0;
    int painted_ = 0;
};

} // namespace qel::report
