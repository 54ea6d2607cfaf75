#pragma once

// The one way to read and write a file of a data or program folder. Those folders are shared, so
// what stands at a file's name may be anything: a link to a file elsewhere, a FIFO that would
// block a reader for ever, or gigabytes. A file is read only when it is a regular file of the
// folder itself (a link is refused, never followed), never waited on, and only up to the size
// its kind can sensibly have. A save replaces the folder's own entry whole and never writes
// through a link to its target; a file it makes the users of the folder's group may change too.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace qel::text {

// A kind of file: what messages call it and the largest size it can have. Each format states its
// kind once, beside its format.
struct FileKind {
    const char* what; // "settings file", "grid layout file", ...
    qint64 maxBytes;
};

enum class FileRefusal {
    Missing,    // nothing at the name
    Link,       // a symbolic link, wherever it points
    NotRegular, // a FIFO, a device, a socket or a folder
    TooLarge,   // more than the kind's cap
    Unreadable, // permissions, an I/O error
};

struct FileRead {
    QByteArray bytes;
    std::optional<FileRefusal> refusal;
    QString message; // names the file and says why it was not read; empty when it was

    explicit operator bool() const { return !refusal; }
    bool missing() const { return refusal == FileRefusal::Missing; }
};

// Reads the whole file.
FileRead readGuardedFile(const QString& path, const FileKind& kind);
// Reads at most the first `bytes` bytes (a fixed-size record) and never looks at the rest, however
// large; the kind's cap does not apply.
FileRead readGuardedFileStart(const QString& path, const FileKind& kind, qint64 bytes);

// Replaces the file with `bytes` through a new file of the same folder renamed over it, so that a
// reader (or a crash) finds the old contents or the new ones whole. A link at the name is itself
// replaced; a FIFO or folder there is refused. Where the folder takes no new file but the regular
// file there may be written, `inPlace` (when given) is written over its start instead, in one
// write and without truncating. Nothing on success, else the message naming the file.
std::optional<QString> replaceGuardedFile(const QString& path, const QByteArray& bytes, const FileKind& kind,
                                          const std::optional<QByteArray>& inPlace = std::nullopt);

// Appends `bytes` to the file (a log), made when missing; a link or FIFO at the name is refused, and
// so is a file that would grow beyond the kind's cap. Nothing, or the message.
std::optional<QString> appendToGuardedFile(const QString& path, const QByteArray& bytes, const FileKind& kind);

// A file written piece by piece and then put in place of the old one whole (what
// replaceGuardedFile does in one call): the pieces go to a new file of the same folder, and commit()
// renames it over the name. Until then, and when anything fails, the old file stays as it was; a
// replacement neither committed nor cancelled is cancelled when it ends.
class FileReplacement {
public:
    FileReplacement(const QString& path, const FileKind& kind);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The new file's own name, for a writer that fills it by name (a database engine); it is gone
    // after commit() or cancel().
    QString temporaryPath() const { return QFile::decodeName(temporary_); }
    bool write(const char* data, qint64 size);
    bool commit();
    void cancel();
    // Why the replacement failed, naming the file.
    const QString& error() const { return error_; }
    // The folder refused the new file while a regular file stands at the name.
    bool folderTakesNoNewFile() const { return createError_ != 0 && regular_; }

private:
    QString failed(const QString& why) const;

    QString path_;
    FileKind kind_;
    QByteArray temporary_;
    int fd_ = -1;
    bool regular_ = false;
    int createError_ = 0;
    QString error_;
};

// Opens a file just made in a shared folder by another writer (an archive library) to the users of
// the folder's group, as every file this unit makes is: read and write for the group beside what
// the umask left. A link at the name is left alone.
void openNewFileToGroup(const QString& path);

// "1 MB", "64 KB": a cap as a message shows it.
QString sizeText(qint64 bytes);

// The system's words for an error number ("Permission denied"), as messages quote them.
QString errnoText(int error);

} // namespace qel::text
