#pragma once

// A private working folder of a backup or restore, named "<prefix>XXXXXX" inside a parent folder and
// locked by its owner for as long as the work runs. A process that dies leaves the folder behind but
// not the lock, so the next start can tell an abandoned folder from one another program is still
// working in, and finish or clean it.

#include <QString>

#include <memory>
#include <vector>

namespace qel::db {
class TableLock;
}

namespace qel::core {

class WorkFolder {
public:
    // Makes and locks a new folder; check isValid().
    WorkFolder(const QString& parent, const QString& prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return lock_ != nullptr; }
    QString errorString() const { return error_; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const;

    // Removes the folder when the work ends (the default for a new folder); an adopted one stays
    // unless told.
    void setAutoRemove(bool remove) { autoRemove_ = remove; }

    // The folders "<prefix>*" of `parent` whose owner is gone, each locked for the caller.
    static std::vector<std::unique_ptr<WorkFolder>> Abandoned(const QString& parent, const QString& prefix);

private:
    WorkFolder() = default;
    bool lock();

    QString path_;
    QString error_;
    std::unique_ptr<qel::db::TableLock> lock_;
    bool autoRemove_ = true;
};

// Makes the renames and removals done in `folder` durable before the caller goes on.
void SyncFolder(const QString& folder);

} // namespace qel::core
