#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/report/PageSetup.h"
#include "platform/report/Primitive.h"
#include "platform/report/ReportFont.h"

class QPainter;

namespace qel::report {

class PackedPageFile;

// A drawing made again on each output's own painter (a chart), so printer and PDF get lines and
// text, not a picture of them; a recorded QPicture of a chart plays back as nothing on the PDF
// engine. `draw` fills `target` (painter units) with what is `size` units in its own terms.
struct VectorDrawing {
    QSizeF size;
    std::function<void(QPainter& painter, const QRectF& target)> draw;
};

// A bar code reduced to its bars: offsets from the symbol's left edge and widths, in inches.
struct BarcodeShape {
    struct Bar {
        double offset = 0;
        double width = 0;
    };
    std::vector<Bar> bars;
    double width = 0;   // whole symbol, first bar to last bar
    double height = 0;
    QString data;       // what was encoded
};

struct ReportPage {
    PageSetup setup;
    std::vector<Primitive> items;
    // A finished page of a long preview: its items packed (PackedItems), `items` then empty.
    QByteArray packed;
};

// The device-independent result of drawing a report: pages of primitives plus the fonts,
// pictures and bar codes they refer to. Back ends only read it.
class ReportDocument {
public:
    // The pages held: every page, unless the first ones went to a sink or to the page file.
    const std::deque<ReportPage>& pages() const { return pages_; }
    int pageCount() const { return heldFrom_ + static_cast<int>(pages_.size()); }
    // A page handed to a sink or kept in the page file is its paper alone, without items (valid
    // until the next call); items() reads them all.
    const ReportPage& page(int index) const;
    // The paper of a page, held or not.
    const PageSetup& paper(int index) const;

    const std::vector<ReportFont>& fonts() const { return fonts_; }
    const ReportFont& font(int index) const { return fonts_.at(static_cast<size_t>(index)); }
    const std::vector<QImage>& images() const { return images_; }
    const std::vector<BarcodeShape>& barcodes() const { return barcodes_; }
    const BarcodeShape& barcode(int index) const { return barcodes_.at(static_cast<size_t>(index)); }
    const std::vector<VectorDrawing>& vectorDrawings() const { return vectorDrawings_; }

    // The items of one page in drawing order: in place, or unpacked into `unpacked` when the page
    // was packed. Every back end reads pages through here.
    const std::vector<Primitive>& items(int pageIndex, std::vector<Primitive>& unpacked) const;
    // The same as a copy (a convenience for tests).
    std::vector<Primitive> items(int pageIndex) const
    {
        std::vector<Primitive> unpacked;
        return items(pageIndex, unpacked);
    }
    // The text items of one page, in drawing order (a convenience for tests). A packed page is
    // unpacked for it and stays so.
    std::vector<const Primitive*> texts(int pageIndex) const;

    // Building, used by the canvas.
    ReportPage& addPage(const PageSetup& setup);

    // A long run's pages can go to their back end as they are finished: with a sink set, each page
    // is handed to it when the next one starts (and the last one by finishPages), and its items
    // are then released, so memory does not grow with the pages. Of the page itself only its paper
    // is kept (a run of pages on one paper takes the room of one), so the count and numbers of the
    // pages hold; its items are gone.
    using PageSink = std::function<void(const ReportDocument& document, int pageIndex)>;
    void setPageSink(PageSink sink) { sink_ = std::move(sink); }
    // Whether the pages were handed to a sink as they were finished, so that none is held here.
    bool streamed() const { return bool(sink_); }
    // A long preview holds every page until it closes: without a sink, each page is packed when
    // it is finished and kept in a temporary file (PackedPageFile), where a page is found again by
    // where it starts; only its paper stays here, as for a sink. Where the file cannot be made or
    // written, the pages from there on stay here packed, at a tenth of the memory or less.
    void packFinishedPages() { pack_ = true; }
    void finishPages();
    // The pages finished so far (handed to the sink or packed), from the first; a page still
    // being drawn is not among them.
    int finishedPages() const { return released_; }
    ReportPage& lastPage() { return pages_.back(); }
    int addFont(const ReportFont& font);
    int addImage(const QImage& image);
    int addBarcode(BarcodeShape shape);
    int addVectorDrawing(VectorDrawing drawing);
    void clear();

private:
    std::deque<ReportPage> pages_;  // from heldFrom_ on
    int heldFrom_ = 0;
    // The paper of the pages not held (handed to the sink or kept in the page file): from each
    // first page on, until the next entry's.
    std::vector<std::pair<int, PageSetup>> sentPapers_;
    mutable ReportPage sentPage_;  // what page() gives for one of them
    // The packed pages before heldFrom_; a copy of a finished document reads the same file.
    std::shared_ptr<PackedPageFile> pageFile_;
    std::vector<ReportFont> fonts_;
    std::vector<QImage> images_;
    QHash<qint64, int> imageIndex_;
    std::vector<BarcodeShape> barcodes_;
    std::vector<VectorDrawing> vectorDrawings_;
    PageSink sink_;
    bool pack_ = false;
    int released_ = 0;  // pages handed to the sink or packed, from the first
    mutable std::map<int, std::vector<Primitive>> unpackedTexts_;  // of texts(), by page
};

// Lets go of `document`; when that was the last hold on a document that kept many pages (a closed
// preview of thousands of pages), the memory it took goes back to the system, which the heap
// would otherwise keep. A streamed document held one page at a time: nothing of size to give back.
void letGo(std::shared_ptr<const ReportDocument>& document);

} // namespace qel::report
