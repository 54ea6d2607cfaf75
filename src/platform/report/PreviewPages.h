#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <deque>
#include <memory>
#include <vector>

#include "platform/report/PainterRenderer.h"
#include "platform/report/ReportDocument.h"

namespace qel::report {

// The pages of a preview, one under the other. A page is painted from the recorded document only
// when it comes into view (and the one after the view, ahead of the scrolling); at most
// kKeptPages painted pages are held, the least recently shown going first, so a preview of
// thousands of pages opens at once and holds no more than a few pictures of them.
class PreviewPages : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kKeptPages = 8;

    PreviewPages(std::shared_ptr<const ReportDocument> document, const PageOverride& override, QWidget* parent = nullptr);

    int pageCount() const { return int(tops_.size()); }
    // 1-based: the page at the top of the view.
    int currentPage() const;
    void setCurrentPage(int page);
    // 1.0 shows the paper at its own size on the screen.
    double zoomFactor() const { return zoom_; }
    void setZoomFactor(double factor);
    void fitToWidth();

    // Painted pages held now, and pages painted since the preview opened (a page painted again
    // after it was let go counts again).
    int keptPages() const { return int(kept_.size()); }
    int paintedPages() const { return painted_; }

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Kept {
        int index;
        QImage image;
    };

    double pixelsPerInch() const;
    void layOutPages();
    QRect pageRect(int index) const;  // in the pages' own coordinates (before scrolling)
    int pageAt(int y) const;
    QImage pageImage(int index);
    void paintAhead();

    std::shared_ptr<const ReportDocument> document_;
    PainterRenderer renderer_;
    std::vector<QSizeF> sizes_;  // inches
    std::vector<int> tops_;      // pixels at the zoom
    int contentWidth_ = 0;
    double zoom_ = 1.0;
    std::deque<Kept> kept_;  // the most recently shown first
    int painted_ = 0;
    int lastShown_ = -1;
    bool aheadPending_ = false;
};

} // namespace qel::report
