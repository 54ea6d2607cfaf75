/*
 * Turns the engine's last error into a message for the user when a save failed for a storage
 * reason, and gives nothing for any other failure. The engine's code is reduced to its primary
 * code, and a full disk is tested before write refusals so that a lack of room is not reported as
 * a permission problem. Refusals are then looked for in turn: the data file, then its folder, then
 * the system error the engine recorded.
 */
#include "platform/db/StorageMessages.h"

#include "platform/text/GuardedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <unistd.h>

namespace qel::db {

namespace {

const QString NothingSaved = QStringLiteral("What was being saved was not saved.");

// The error of writing `path`, or 0 when it may be written.
int writeError(const QString& path)
{
    // errno is read right after access() so that no later call overwrites it.
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 ? 0 : errno;
}

bool isFull(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool isRefused(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

QString refusalOf(const QString& what, int error)
{
    // A read-only mount refuses every file on the disk, so the message names the disk rather than
    // the user's rights.
    if (error == EROFS)
        return QStringLiteral("The disk that holds %1 is read-only (mounted so): nothing can be saved on it. %2")
            .arg(what, NothingSaved);
    return QStringLiteral("%1 is read-only for you (%2): nothing can be saved in it. %3")
        .arg(what, qel::text::errnoText(error), NothingSaved);
}

} // namespace

std::optional<QString> storageFailureMessage(sqlite3* db, const QString& databaseFile)
{
    if (!db || databaseFile.isEmpty())
        return std::nullopt;
    // Masking keeps the low byte, so an extended code such as SQLITE_IOERR_WRITE matches
    // SQLITE_IOERR.
    const int code = sqlite3_errcode(db) & 0xff;
    if (code != SQLITE_READONLY && code != SQLITE_CANTOPEN && code != SQLITE_FULL && code != SQLITE_IOERR
        && code != SQLITE_PERM)
        return std::nullopt;
    const QString file = QDir::toNativeSeparators(QFileInfo(databaseFile).absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(QFileInfo(databaseFile).absolutePath());
    const int system = sqlite3_system_errno(db);
    if (code == SQLITE_FULL || isFull(system))
        return QStringLiteral("The disk that holds the data file \"%1\" is full: %2 Make room on it, then save again.")
            .arg(file, NothingSaved);
    // The file first, then the folder, where the engine makes its journal while it saves.
    if (const int error = writeError(databaseFile); isRefused(error))
        return refusalOf(QStringLiteral("The data file \"%1\"").arg(file), error);
    if (const int error = writeError(QFileInfo(databaseFile).absolutePath()); isRefused(error))
        return refusalOf(QStringLiteral("The data folder \"%1\"").arg(folder), error);
    // When the file and folder both test as writable but the engine saw a refusal, the folder is
    // named as the likely cause.
    if (isRefused(system))
        return refusalOf(QStringLiteral("The data folder \"%1\"").arg(folder), system);
    return std::nullopt;
}

} // namespace qel::db
