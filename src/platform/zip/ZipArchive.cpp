/*
 * Wraps libzip to write, list and extract archives of one folder's files. A ZipHandle owns each
 * open archive and discards it unless addFiles releases it after zip_close succeeds. addFiles
 * gathers matching top-level files and adds each one through a counted source, so zip_close
 * reports its reading progress; failures are tallied per item. extract gathers the chosen entries
 * with their declared sizes and checks their sum against the expansion cap and the free space
 * before writing anything. It then writes each entry through a FileReplacement that is committed
 * only when the bytes read match the declared size.
 */
#include "ZipArchive.h"

#include "CountedSource.h"
#include "FileMask.h"

#include "platform/text/GuardedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <zip.h>

#include <memory>

namespace qel::zip {

namespace {

// Turns a libzip error code, such as the one zip_open reports, into text; the error struct is set
// up and freed around the lookup.
QString zipErrorText(int code)
{
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    QString text = QString::fromLocal8Bit(zip_error_strerror(&err));
    zip_error_fini(&err);
    return text;
}

QString archiveErrorText(zip_t* za)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(za)));
}

struct ZipDiscard {
    void operator()(zip_t* za) const
    {
        if (za)
            zip_discard(za);
    }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

// Returns a null handle on failure, and writes the message only when `error` is given.
ZipHandle openArchive(const QString& path, int flags, QString* error)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!za && error)
        *error = QStringLiteral("Cannot open the archive %1: %2").arg(path, zipErrorText(code));
    return ZipHandle(za);
}

// Room left on the target volume after an extraction, for the program's own writes.
constexpr qint64 FreeSpaceReserve = 16 * 1024 * 1024;

constexpr qel::text::FileKind ExtractedFile{"file", 0};

// Takes the part after the last slash or backslash: "data\a.db" and "data/a.db" both give "a.db",
// and a name without a slash comes back whole.
QString baseName(const QString& entryName)
{
    QString n = entryName;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n.section(QLatin1Char('/'), -1);
}

} // namespace

qint64 ZipArchive::expansionCapOf(qint64 archiveBytes)
{
    // Tested by division so that the product cannot overflow. Any archive above (8 GiB − 64 MiB) /
    // 200, about 42.6 MB, gets the flat cap. A 10,000,000-byte archive gets 67,108,864 +
    // 2,000,000,000 bytes.
    if (archiveBytes > (MaxExtractBytes - MinExtractAllowance) / MaxExpansionRatio)
        return MaxExtractBytes;
    return MinExtractAllowance + qMax<qint64>(archiveBytes, 0) * MaxExpansionRatio;
}

bool ZipArchive::isSafeEntryName(const QString& name)
{
    // Backslashes count as separators. "C:x" is refused by its second character, "a/../b" by its
    // ".." part, and "a/" or "a/." by an empty or dot base name.
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')))
        return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':'))
        return false;
    const QStringList parts = n.split(QLatin1Char('/'));
    for (const auto& p : parts)
        if (p == QLatin1String(".."))
            return false;
    const QString base = parts.last();
    return !base.isEmpty() && base != QLatin1String(".");
}

ZipResult ZipArchive::addFiles(const QString& archivePath, const QString& folder, const QStringList& masks,
                               Mode mode, const ZipCallbacks& callbacks)
{
    ZipResult result;
    const QFileInfo archiveInfo(archivePath);
    QStringList names;
    // Takes only plain files at the folder's top level, hidden ones included, in case-insensitive
    // name order. When the archive lies in the folder it is skipped, so it never holds itself.
    for (const auto& fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
        if (fi.absoluteFilePath() == archiveInfo.absoluteFilePath())
            continue;
        if (matchesAnyMask(fi.fileName(), masks))
            names << fi.fileName();
    }

    // Outlives the archive handle whose sources count into it.
    ReadCount readCount(callbacks.writeProgress);
    // Replace empties an existing archive on opening. Add keeps its entries, and a new file of the
    // same name overwrites its entry below.
    const int flags = ZIP_CREATE | (mode == Mode::Replace ? ZIP_TRUNCATE : 0);
    ZipHandle za = openArchive(archivePath, flags, &result.error);
    if (!za)
        return result;

    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (callbacks.itemProgress)
            callbacks.itemProgress(name, i + 1, names.size());
        const QString path = QDir(folder).filePath(name);
        QString failure;
        const QFileInfo info(path);
        // The file is opened once here so that an unreadable file fails as its own item, since its
        // source is read only at zip_close.
        QFile probe(path);
        if (info.isSymLink()) {
            // The folder's own files go into the archive, never what a link elsewhere points to.
            failure = QStringLiteral("It is a link to another file and was left out");
        } else if (!probe.open(QIODevice::ReadOnly)) {
            failure = probe.errorString();
        } else {
            probe.close();
            zip_source_t* src = countedFileSource(za.get(), path, readCount);
            if (!src) {
                failure = archiveErrorText(za.get());
            } else {
                // Entries are named by base name, stored as UTF-8.
                const zip_int64_t index = zip_file_add(za.get(), name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
                if (index < 0) {
                    failure = archiveErrorText(za.get());
                    // A source that zip_file_add did not take still belongs to the caller and is
                    // freed here.
                    zip_source_free(src);
                } else {
                    // Deflate is always built in; this cannot fail for a valid index.
                    zip_set_file_compression(za.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, DeflateLevel);
                }
            }
        }
        if (failure.isEmpty()) {
            ++result.itemsDone;
            // Only files that were added count toward the total that the progress share is
            // measured against.
            readCount.expect(info.size());
        } else {
            ++result.itemsFailed;
            if (callbacks.itemFailure)
                callbacks.itemFailure(name, failure);
        }
    }

    // The files are read and compressed here; on failure the archive on disk is left as it was.
    if (zip_close(za.get()) < 0) {
        // A failed close leaves nothing written, so no item counts as done.
        result.error = QStringLiteral("Cannot write the archive %1: %2").arg(archivePath, archiveErrorText(za.get()));
        result.itemsDone = 0;
        return result;
    }
    // zip_close has already freed the handle on success, so it is released rather than discarded a
    // second time.
    za.release();
    return result;
}

QList<ZipEntry> ZipArchive::list(const QString& archivePath, QString* error)
{
    QList<ZipEntry> entries;
    ZipHandle za = openArchive(archivePath, ZIP_RDONLY, error);
    if (!za)
        return entries;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry whose stat fails is left out. Size and time keep their defaults when the
        // archive does not record them.
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) != 0)
            continue;
        ZipEntry e;
        e.name = QString::fromUtf8(st.name);
        if (st.valid & ZIP_STAT_SIZE)
            e.size = qint64(st.size);
        if (st.valid & ZIP_STAT_MTIME)
            e.modified = QDateTime::fromSecsSinceEpoch(st.mtime);
        entries << e;
    }
    return entries;
}

ZipResult ZipArchive::extract(const QString& archivePath, const QString& folder, const QStringList& masks,
                              const ZipCallbacks& callbacks, const ExtractLimits& limits)
{
    ZipResult result;
    ZipHandle za = openArchive(archivePath, ZIP_RDONLY, &result.error);
    if (!za)
        return result;
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return result;
    }

    struct Item {
        zip_uint64_t index;
        QString name;
        qint64 size;  // as declared; never more is written
    };
    QList<Item> items;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // ZIP_FL_ENC_GUESS has libzip guess the encoding of names written without the UTF-8 flag
        // and return them as UTF-8.
        const char* raw = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        if (name.endsWith(QLatin1Char('/')))
            continue; // a folder entry
        // Masks and the skip callback see only the base name, which is the name the file is
        // written under.
        if (!matchesAnyMask(baseName(name), masks) || (limits.skip && limits.skip(baseName(name))))
            continue;
        zip_stat_t st;
        zip_stat_init(&st);
        // Stops the whole extraction, because the size checks below cannot work without every
        // chosen entry's size.
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            result.error = QStringLiteral("The archive %1 does not say how large %2 is.").arg(archivePath, name);
            return result;
        }
        // Clamps sizes above INT64_MAX so that they stay positive as qint64.
        items.append({zip_uint64_t(i), name, qint64(qMin<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX)))});
    }

    // Everything must fit before the first byte is written.
    qint64 declared = 0;
    // The sum saturates at INT64_MAX instead of overflowing, so a huge declared size still fails
    // the checks below.
    for (const Item& item : items)
        declared = declared > INT64_MAX - item.size ? INT64_MAX : declared + item.size;
    // An archive that declares far more than it could hold compressed is a bomb, not a backup.
    const qint64 archiveBytes = QFileInfo(archivePath).size();
    const qint64 expansionCap = expansionCapOf(archiveBytes);
    if (declared > expansionCap) {
        result.error = QStringLiteral("The archive %1 declares %2 bytes, more than an archive of %3 bytes can "
                                      "hold (at most %4 bytes). It is damaged or not a backup; nothing was "
                                      "unpacked.")
                           .arg(archivePath)
                           .arg(declared)
                           .arg(archiveBytes)
                           .arg(expansionCap);
        return result;
    }
    const QStorageInfo volume(folder);
    // Free space minus the reserve, or no bound from the volume when its space cannot be read.
    // With 20 MiB free the cap is 4 MiB. With less than the reserve the cap is negative, so any
    // extraction fails, even one of empty entries, and the message shows 0.
    qint64 cap = volume.isValid() && volume.bytesAvailable() >= 0 ? volume.bytesAvailable() - FreeSpaceReserve : INT64_MAX;
    if (limits.maxTotalBytes >= 0)
        cap = qMin(cap, limits.maxTotalBytes);
    if (declared > cap) {
        result.error = QStringLiteral("The archive %1 would unpack to %2 bytes, more than the %3 bytes "
                                      "there is room for in %4.")
                           .arg(archivePath)
                           .arg(declared)
                           .arg(qMax<qint64>(cap, 0))
                           .arg(folder);
        return result;
    }

    for (int i = 0; i < items.size(); ++i) {
        const Item& item = items.at(i);
        if (callbacks.itemProgress)
            callbacks.itemProgress(item.name, i + 1, items.size());
        QString failure;
        // Checked per item, so an unsafe name fails only its own entry; a safe name with folders
        // is flattened to its base name.
        if (!isSafeEntryName(item.name)) {
            failure = QStringLiteral("Refused: the entry name leaves the target folder");
        } else {
            // A link in the folder is replaced by the entry, never written through.
            qel::text::FileReplacement out(QDir(folder).filePath(baseName(item.name)), ExtractedFile);
            zip_file_t* zf = zip_fopen_index(za.get(), item.index, 0);
            if (!zf) {
                failure = archiveErrorText(za.get());
            } else if (!out.isOpen()) {
                failure = out.error();
                zip_fclose(zf);
            } else {
                char buffer[64 * 1024];
                zip_int64_t n = 0;
                qint64 written = 0;
                // The running count is checked before each write, so at most the declared size
                // reaches the file; a chunk that would cross it is not written at all.
                while ((n = zip_fread(zf, buffer, sizeof buffer)) > 0) {
                    written += n;
                    if (written > item.size) {
                        failure = QStringLiteral("Refused: the entry holds more than its declared %1 bytes").arg(item.size);
                        break;
                    }
                    if (!out.write(buffer, n)) {
                        failure = out.error();
                        break;
                    }
                }
                // A clean end of data (n is 0) that falls short of the declared size also fails
                // the item, so a truncated entry never replaces a file.
                if (failure.isEmpty() && n == 0 && written != item.size)
                    failure = QStringLiteral("The entry holds %1 bytes, not the declared %2").arg(written).arg(item.size);
                // A libzip read error, reported unless a failure was already set.
                if (n < 0 && failure.isEmpty())
                    failure = QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(zf)));
                zip_fclose(zf);
                // Without a commit the temporary file is dropped and the old file stays.
                if (!failure.isEmpty())
                    out.cancel();
                else if (!out.commit())
                    failure = out.error();
            }
        }
        // Failed items are counted and reported but do not stop the remaining entries.
        if (failure.isEmpty()) {
            ++result.itemsDone;
        } else {
            ++result.itemsFailed;
            if (callbacks.itemFailure)
                callbacks.itemFailure(item.name, failure);
        }
    }
    return result;
}

} // namespace qel::zip
