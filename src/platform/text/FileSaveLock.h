#pragma once

// Sole use of a shared file while it is read, merged and replaced. Two workstations saving one
// record each read it, change their own fields and put the result in its place; without a lock
// between the read and the rename, the later one writes back the older values of the other's
// fields and a save reported done is lost. The lock is an flock on "<file>.lock" beside the file
// (the file itself is renamed over, so it cannot carry the lock), released when the holder ends or
// dies. Only a writer takes it: a reader finds the old file or the new one whole anyway.

#include <QString>

#include <chrono>

namespace qel::text {

class FileSaveLock {
public:
    // Waits up to `patience` for the other savers. In a folder that takes no new file (nothing but
    // the file may be written over there, in place) the file itself is locked.
    explicit FileSaveLock(const QString& path, std::chrono::milliseconds patience = std::chrono::seconds(10));
    ~FileSaveLock();
    FileSaveLock(const FileSaveLock&) = delete;
    FileSaveLock& operator=(const FileSaveLock&) = delete;

    // False: the lock was not had; `error` names the file and says why.
    bool held() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    // "<file>.lock".
    static QString lockPathOf(const QString& path);

private:
    int fd_ = -1;
    QString error_;
};

} // namespace qel::text
