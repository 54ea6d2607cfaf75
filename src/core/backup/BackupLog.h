#pragma once

#include <QString>

namespace qel::core {

// A run's log: lines appended with the time, to a text file of the data folder. A log that cannot be
// written is skipped; it never stops a backup or restore.
class BackupLog {
public:
    explicit BackupLog(QString path) : path_(std::move(path)) {}
    void line(const QString& text) const;

private:
    QString path_;
};

} // namespace qel::core
