#pragma once

#include <QByteArray>
#include <QTemporaryFile>

#include <optional>
#include <vector>

namespace qel::report {

// The packed pages of a long preview, kept one after another in a temporary file that only this
// user may read, and gone with this object: of each page only where it ends is kept in memory, so
// a preview of a hundred thousand pages holds under a megabyte for them.
class PackedPageFile {
public:
    PackedPageFile();
    PackedPageFile(const PackedPageFile&) = delete;
    PackedPageFile& operator=(const PackedPageFile&) = delete;

    // Whether the file took every page so far (it could be made and no write failed).
    bool usable() const { return usable_; }
    int pageCount() const { return int(ends_.size()); }

    // Adds the next page; false (and no page added) when the file would not take it.
    bool append(const QByteArray& packed);
    // Page `index` as it was appended; nothing when the file would not give it back as it was.
    std::optional<QByteArray> read(int index) const;

private:
    mutable QTemporaryFile file_;  // reading moves its position
    std::vector<qint64> ends_;     // where each page ends
    // Of each page's bytes: a file cut short and then written past its end again (the tail of a
    // write still buffered) reads back zeros in the gap, which would pass for an empty page.
    std::vector<quint16> sums_;
    bool usable_ = false;
};

} // namespace qel::report
