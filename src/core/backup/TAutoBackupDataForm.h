#pragma once

#include <QDialog>

#include <functional>

#include <optional>

class QLabel;
class QProgressBar;

namespace qel::core {

// The automatic backup at closing: the data files and every settings record into the target
// folder, while a small window tells the user to wait and shows the file being copied or written
// and how far the archive has got. The opener sets the folder, shows the window
// without waiting, calls DoTheBackup and reads BackupMade().
class TAutoBackupDataForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TAutoBackupDataForm)

public:
    explicit TAutoBackupDataForm(QWidget* parent = nullptr);

    void SetTargetFolder(const QString& folder) { targetFolder_ = folder; }
    void SetDataSetCount(int count) { dataSetCount_ = count; }
    // Called once the files are copied, before the archive is written: the opener lets go of the
    // set it holds for the backup.
    void SetFilesCopied(std::function<void()> letGo) { filesCopied_ = std::move(letGo); }

    // Writes the archive and closes the window with OK; true when the archive was made.
    bool DoTheBackup();

    bool BackupMade() const { return made_; }
    QString ArchiveFileName() const { return archiveFileName_; }
    QString FailureText() const { return failure_; }

    QLabel* lblMessage = nullptr;
    QLabel* lblProgress = nullptr;  // the file being copied or written
    QProgressBar* pbProgress = nullptr;  // the share of the archive written

private:
    void showStep(const QString& text, int percent);

    QString targetFolder_;
    std::optional<int> dataSetCount_;
    std::function<void()> filesCopied_;
    QString archiveFileName_;
    QString failure_;
    bool made_ = false;
};

} // namespace qel::core
