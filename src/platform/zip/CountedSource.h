#pragma once

// A zip source over a file that counts the bytes the zip library reads from it, so that the writing
// of an archive can report the share of its files read so far. (The library's own progress counts
// compressed bytes against the uncompressed size: within each entry it stops short at the
// compression ratio and then jumps, and each entry gets an equal part whatever its size.)

#include <QString>

#include <functional>

#include <zip.h>

namespace qel::zip {

class ReadCount {
public:
    // `report` gets the share read, from 0 to 1, each time it has grown by a step.
    explicit ReadCount(std::function<void(double share)> report) : report_(std::move(report)) {}

    void expect(qint64 bytes) { total_ += bytes; }
    void add(qint64 bytes);

private:
    std::function<void(double)> report_;
    qint64 total_ = 0;
    qint64 read_ = 0;
    double reported_ = -1;
};

// The file at `path` as a source of `za`, counted into `count` (which must outlive the archive
// handle); null with `za`'s error set when the file cannot be taken.
zip_source_t* countedFileSource(zip_t* za, const QString& path, ReadCount& count);

} // namespace qel::zip
