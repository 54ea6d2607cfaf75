#include "platform/report/PackedPageFile.h"

#include <QDir>

namespace qel::report {

PackedPageFile::PackedPageFile()
{
    // A temporary folder that is not there is named as no folder at all: the file would land in
    // the current one.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty())
        return;
    file_.setFileTemplate(QDir(folder).filePath(QStringLiteral("qel-preview-XXXXXX")));
    // Made readable and writable by its owner alone.
    usable_ = file_.open();
}

bool PackedPageFile::append(const QByteArray& packed)
{
    if (!usable_)
        return false;
    const qint64 start = ends_.empty() ? 0 : ends_.back();
    if (file_.pos() != start && !file_.seek(start)) {
        usable_ = false;
        return false;
    }
    if (file_.write(packed) != packed.size()) {
        usable_ = false;
        return false;
    }
    ends_.push_back(start + packed.size());
    sums_.push_back(qChecksum(packed));
    return true;
}

std::optional<QByteArray> PackedPageFile::read(int index) const
{
    const qint64 start = index == 0 ? 0 : ends_.at(size_t(index) - 1);
    const qint64 length = ends_.at(size_t(index)) - start;
    if (!file_.seek(start))
        return std::nullopt;
    QByteArray page = file_.read(length);
    if (page.size() != length || qChecksum(page) != sums_.at(size_t(index)))
        return std::nullopt;
    return page;
}

} // namespace qel::report
