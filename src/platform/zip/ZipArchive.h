#pragma once

// Zip archives of the data folder: backups, restores, the data template and the electronic-directory
// export. Entries are always stored and extracted by their base name: an archive written here holds
// no folders, and an entry whose name is absolute or climbs out with ".." is refused on extraction.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qel::zip {

struct ZipEntry {
    QString name;
    qint64 size = 0;
    QDateTime modified;
};

// What a whole operation did. `ok()` is false when the archive itself could not be read or written;
// single items that failed are counted (and reported through the failure callback) but do not stop
// the others.
struct ZipResult {
    QString error;          // empty on success
    int itemsDone = 0;
    int itemsFailed = 0;
    bool ok() const { return error.isEmpty(); }
};

struct ZipCallbacks {
    // Called before each item: its name, its position (1-based) and the number of items.
    std::function<void(const QString& name, int position, int count)> itemProgress;
    // Called for each item that fails, with the reason.
    std::function<void(const QString& name, const QString& reason)> itemFailure;
    // Called while the archive is written (where the files are read and compressed), with the share
    // of the added files' bytes read so far, from 0 to 1, in small steps.
    std::function<void(double done)> writeProgress;
};

// The deflate level of every entry written. The zip library's own default is its highest level
// (9): on a set of 10,000 families with a year of gifts it took 48 s for the database where 6
// took 5.6 s for an archive 0.5 % larger. Six is also zlib's and gzip's usual level. Any level
// reads back alike.
inline constexpr int DeflateLevel = 6;

// What any extraction may write, checked before the first byte: the declared sizes together at
// most MinExtractAllowance plus MaxExpansionRatio times the archive's own size (a backup's
// database shrinks some ten times; only a crafted entry shrinks a thousand times), and never more
// than MaxExtractBytes.
inline constexpr qint64 MaxExpansionRatio = 200;
inline constexpr qint64 MinExtractAllowance = 64LL * 1024 * 1024;
inline constexpr qint64 MaxExtractBytes = 8LL * 1024 * 1024 * 1024;

// Further bounds on what an extraction may write. Every entry stops at the size its header declares (more
// data is a damaged or hostile entry and fails it), and the declared sizes of all chosen entries
// together must fit under `maxTotalBytes` and the free space of the target volume, checked before
// anything is written.
struct ExtractLimits {
    qint64 maxTotalBytes = -1;  // below zero: only the free space bounds it
    // Entries (by base name) to leave in the archive whatever the masks say; empty: none.
    std::function<bool(const QString& baseName)> skip;
};

class ZipArchive {
public:
    enum class Mode { Replace, Add }; // Replace starts a new archive; Add keeps existing entries

    // Adds the files of `folder` whose names match any of `masks`, stored by base name (an entry of
    // the same name is replaced). The archive file itself is never added; a link is a failed item.
    static ZipResult addFiles(const QString& archivePath, const QString& folder, const QStringList& masks,
                              Mode mode = Mode::Replace, const ZipCallbacks& callbacks = {});

    // The entries of an archive; `error` is set when it cannot be read.
    static QList<ZipEntry> list(const QString& archivePath, QString* error = nullptr);

    // Extracts the entries whose names match any of `masks` into `folder`, replacing files there.
    // Each file is written whole to a temporary file first and then renamed, so a failure leaves the
    // old file as it was. Unsafe entry names are refused and reported as failed items.
    // A link in `folder` at an entry's name is replaced, never written through. Fails as a whole
    // (nothing written) when the chosen entries do not fit the limits above or `limits`.
    static ZipResult extract(const QString& archivePath, const QString& folder,
                             const QStringList& masks = {QStringLiteral("*")}, const ZipCallbacks& callbacks = {},
                             const ExtractLimits& limits = {});

    // The most an archive of `archiveBytes` may unpack to (see MaxExpansionRatio).
    static qint64 expansionCapOf(qint64 archiveBytes);

    // True for an entry name that may be extracted: not absolute, no drive letter, no ".." part and
    // a non-empty base name. A folder part of a safe name is dropped: the file lands in `folder`.
    static bool isSafeEntryName(const QString& name);
};

} // namespace qel::zip
