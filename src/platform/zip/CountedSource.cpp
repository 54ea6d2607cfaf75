/*
 * Wraps a libzip file source in a function source. The callback passes each command on to the
 * wrapped file and adds every positive READ count to a shared ReadCount. ReadCount weighs the
 * bytes read against the expected total and reports the share in steps. countedFileSource creates
 * the Counted state, and the callback frees that state on FREE together with the file source it
 * wraps.
 */
#include "CountedSource.h"

#include <QFile>

namespace qel::zip {

namespace {

// Steps of the share reported: fine enough for a bar, few enough not to slow the writing.
constexpr double ReportStep = 0.002;

// Callback state: the wrapped file source, freed with this state on FREE, and the counter, which
// is never freed here.
struct Counted {
    zip_source_t* file;
    ReadCount* count;
};

// Hands every command on to the file source, counting what READ returns.
zip_int64_t countedCommand(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* counted = static_cast<Counted*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        return zip_source_open(counted->file) < 0 ? -1 : 0;
    case ZIP_SOURCE_READ: {
        const zip_int64_t n = zip_source_read(counted->file, data, length);
        if (n > 0)
            counted->count->add(n);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return zip_source_close(counted->file) < 0 ? -1 : 0;
    case ZIP_SOURCE_STAT:
        return zip_source_stat(counted->file, static_cast<zip_stat_t*>(data)) < 0 ? -1 : zip_int64_t(sizeof(zip_stat_t));
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(zip_source_error(counted->file), data, length);
    case ZIP_SOURCE_FREE:
        zip_source_free(counted->file);
        delete counted;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

} // namespace

void ReadCount::add(qint64 bytes)
{
    read_ += bytes;
    if (!report_ || total_ <= 0)
        return;
    const double share = qMin(1.0, double(read_) / double(total_));
    // Reports only when the share has grown by a whole step, or first reaches 1. Because reported_
    // starts at -1, the first read always reports. With a total of 1000, reads of one byte report
    // at 0.002, 0.004 and so on.
    if (share - reported_ >= ReportStep || (share == 1.0 && reported_ < 1.0)) {
        reported_ = share;
        report_(share);
    }
}

zip_source_t* countedFileSource(zip_t* za, const QString& path, ReadCount& count)
{
    zip_source_t* file = zip_source_file(za, QFile::encodeName(path).constData(), 0, -1);
    if (!file)
        return nullptr;
    auto* counted = new Counted{file, &count};
    zip_source_t* source = zip_source_function(za, countedCommand, counted);
    // No FREE command will ever reach a function source that was never made, so the file source
    // and the state are freed here.
    if (!source) {
        zip_source_free(file);
        delete counted;
    }
    return source;
}

} // namespace qel::zip
