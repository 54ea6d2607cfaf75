#include "platform/report/ReportDocument.h"

#include "platform/report/PackedItems.h"
#include "platform/report/PackedPageFile.h"
#include "platform/report/PageBufferHeap.h"
#include "platform/report/UnreadablePage.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace qel::report {

const std::vector<Primitive>& ReportDocument::items(int pageIndex, std::vector<Primitive>& unpacked) const
{
    if (pageIndex < heldFrom_ && pageFile_) {
        if (const std::optional<QByteArray> packed = pageFile_->read(pageIndex)) {
            unpackItems(*packed, unpacked);
            return unpacked;
        }
        throw UnreadablePage(pageIndex);
    }
    const ReportPage& shown = page(pageIndex);
    if (shown.packed.isEmpty())
        return shown.items;
    unpackItems(shown.packed, unpacked);
    return unpacked;
}

std::vector<const Primitive*> ReportDocument::texts(int pageIndex) const
{
    const ReportPage& shown = page(pageIndex);
    const bool inPlace = shown.packed.isEmpty() && !(pageIndex < heldFrom_ && pageFile_);
    if (!inPlace && !unpackedTexts_.contains(pageIndex)) {
        // Kept only once read: a page the file would not give back is refused again next time.
        std::vector<Primitive> unpacked;
        items(pageIndex, unpacked);
        unpackedTexts_.emplace(pageIndex, std::move(unpacked));
    }
    const std::vector<Primitive>& all = inPlace ? shown.items : unpackedTexts_.at(pageIndex);
    std::vector<const Primitive*> result;
    for (const Primitive& item : all) {
        if (item.kind == PrimitiveKind::Text)
            result.push_back(&item);
    }
    return result;
}

const ReportPage& ReportDocument::page(int index) const
{
    if (index >= heldFrom_)
        return pages_.at(static_cast<size_t>(index - heldFrom_));
    sentPage_.setup = paper(index);
    return sentPage_;
}

const PageSetup& ReportDocument::paper(int index) const
{
    if (index >= heldFrom_)
        return pages_.at(static_cast<size_t>(index - heldFrom_)).setup;
    if (index < 0)
        throw std::out_of_range("no such page");
    const auto sent = std::upper_bound(sentPapers_.begin(), sentPapers_.end(), index,
                                       [](int page, const auto& paper) { return page < paper.first; });
    return std::prev(sent)->second;
}

ReportPage& ReportDocument::addPage(const PageSetup& setup)
{
    // The pages of a run are much alike: room for as many items as the last page took saves
    // growing each new page a step at a time.
    const size_t room = pages_.empty() ? 0 : pages_.back().items.size();
    finishPages();
    pages_.push_back(ReportPage{setup, {}, {}});
    pages_.back().items.reserve(room);
    return pages_.back();
}

int ReportDocument::addFont(const ReportFont& font)
{
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size()) - 1;
}

int ReportDocument::addImage(const QImage& image)
{
    // The same picture drawn again (a letterhead on every page) is stored once.
    const auto found = imageIndex_.constFind(image.cacheKey());
    if (found != imageIndex_.constEnd())
        return found.value();
    images_.push_back(image);
    const int index = static_cast<int>(images_.size()) - 1;
    imageIndex_.insert(image.cacheKey(), index);
    return index;
}

int ReportDocument::addBarcode(BarcodeShape shape)
{
    barcodes_.push_back(std::move(shape));
    return static_cast<int>(barcodes_.size()) - 1;
}

int ReportDocument::addVectorDrawing(VectorDrawing drawing)
{
    vectorDrawings_.push_back(std::move(drawing));
    return static_cast<int>(vectorDrawings_.size()) - 1;
}

void ReportDocument::finishPages()
{
    if (!sink_ && !pack_)
        return;
    if (pack_ && !sink_ && !pageFile_)
        pageFile_ = std::make_shared<PackedPageFile>();
    for (; released_ < pageCount(); ++released_) {
        ReportPage& finished = pages_[size_t(released_ - heldFrom_)];
        if (sink_) {
            sink_(*this, released_);
        } else {
            finished.packed = packItems(finished.items);
            std::vector<Primitive>().swap(finished.items);
            // Once the file failed a page, that page and the ones after it stay here.
            if (released_ != heldFrom_ || !pageFile_->append(finished.packed))
                continue;
        }
        // A long run holds no page it has sent or filed: only where its paper changes.
        if (sentPapers_.empty() || !(sentPapers_.back().second == finished.setup))
            sentPapers_.emplace_back(released_, finished.setup);
        pages_.pop_front();
        ++heldFrom_;
    }
}

void ReportDocument::clear()
{
    sink_ = nullptr;
    pack_ = false;
    released_ = 0;
    unpackedTexts_.clear();
    pages_.clear();
    heldFrom_ = 0;
    sentPapers_.clear();
    pageFile_.reset();
    fonts_.clear();
    images_.clear();
    imageIndex_.clear();
    barcodes_.clear();
    vectorDrawings_.clear();
}

void letGo(std::shared_ptr<const ReportDocument>& document)
{
    // A document of fewer pages leaves too little behind to be worth a walk of the whole heap.
    constexpr int GiveBackFromPages = 100;
    const bool giveBack = document && document.use_count() == 1 && !document->streamed()
                          && document->pageCount() >= GiveBackFromPages;
    document.reset();
    if (giveBack)
        ReturnFreedMemory();
}

} // namespace qel::report
