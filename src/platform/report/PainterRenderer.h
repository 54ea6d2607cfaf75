#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>
#include <optional>
#include <vector>

#include "platform/report/OutputResult.h"
#include "platform/report/ReportDocument.h"

namespace qel::report {

// What a printer job puts in place of the pages' own paper or orientation (a label stock chosen
// by its driver name, a landscape job).
struct PageOverride {
    std::optional<QPageSize> paper;
    std::optional<Orientation> orientation;
    // Each page as the stock fed on it, when it has one (FedStock): a PDF file.
    bool fedStockPages = false;
};

// Pages of a document, 1-based and inclusive, as a print dialog's "Pages from ... to" gives them.
struct PageRange {
    int first = 1;
    int last = 1;
    friend bool operator==(const PageRange&, const PageRange&) = default;
};

// The 0-based indexes of the pages of a document of `pageCount` pages that a range selects (all
// pages without one); a range beyond the last page selects what it covers, maybe nothing.
std::vector<int> pagesInRange(int pageCount, const std::optional<PageRange>& range);

// The copies a printer run makes: each copy whole in turn (collated: 1 2 3, 1 2 3) or each page's
// copies together (1 1, 2 2, 3 3). They are drawn here, not left to the queue, so every printer
// gives the same stack.
struct PrintCopies {
    int count = 1;
    bool collate = true;
    friend bool operator==(const PrintCopies&, const PrintCopies&) = default;
};

// The pages of `range` in the order the copies print them.
std::vector<int> printedPages(int pageCount, const std::optional<PageRange>& range, const PrintCopies& copies);

// Told after each page a paged output finishes (done of total); false stops the output there, with
// the pages done so far kept ("Abort printing" while a long run is painted).
using PagePainted = std::function<bool(int done, int total)>;

// Draws recorded pages on a QPainter. The document is only read: inches become device dots
// through the painter's transform, so the same document can be previewed and then printed.
class PainterRenderer {
public:
    explicit PainterRenderer(const ReportDocument& document);

    // Texts drawn `zoom` times their size on the device: a preview at another zoom than 100 %
    // paints on the screen at the screen's resolution, its positions scaled by the zoom.
    void setTextZoom(double zoom);

    // Draws one page with the page's top-left corner at the painter's origin; dpiX and dpiY are
    // the device's dots per inch.
    void renderPage(QPainter& painter, int pageIndex, double dpiX, double dpiY);

    // Every page on a paged device (printer, PDF writer), each page with its own size and
    // orientation. The device must be set to full-page (no margins) by the caller.
    // Only the pages of `range` when one is given, as many times as `copies` says.
    OutputResult renderAll(QPagedPaintDevice& device, const PageOverride& override = {},
                           const std::optional<PageRange>& range = std::nullopt, const PrintCopies& copies = {},
                           const PagePainted& pagePainted = {});

private:
    const QFont& deviceFont(int index);
    // The glyphs of a text met before in the same font, laid out once for the painter's device,
    // placed on the baseline; nothing for a text met the first time. Report pages repeat their
    // labels and headings, and laying a text out costs about as much as drawing it.
    const QList<QGlyphRun>* repeatedText(QPainter& painter, const Primitive& item);

    const ReportDocument& document_;
    double textZoom_ = 1.0;
    std::vector<QFont> fonts_;
    std::vector<bool> fontReady_;
    const QPaintDevice* textDevice_ = nullptr;
    QHash<std::pair<int, QString>, std::optional<QList<QGlyphRun>>> texts_;
    std::vector<Primitive> unpacked_;  // the items of the packed page being drawn
};

// The page layout a device needs for one recorded page.
QPageLayout pageLayoutFor(const PageSetup& setup, const PageOverride& override = {});

// Draws a recorded page on the device's current page: the whole page, or with fedStockPages the
// part the fed stock covers.
void renderDevicePage(PainterRenderer& renderer, QPainter& painter, const QPaintDevice& device, const PageSetup& setup,
                      const PageOverride& override, int pageIndex);

} // namespace qel::report
