#pragma once

#include "BackupArchiveReader.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qel::core {

// Restores the set's data files, shared settings or pictures from a backup archive. The restore
// command shows it modally with the data closed and reconnects afterwards.
class TRestoreDataForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TRestoreDataForm)

public:
    explicit TRestoreDataForm(QWidget* parent = nullptr);

    // Shows the set and the target folder; only "&Find backup file" is usable.
    void FormActivate();
    // "&Find backup file": asks for an archive and offers the groups of files it holds.
    void FindBackupFileClick();
    // "&Restore data": after the user's confirmation, puts the ticked groups in place.
    void RestoreDataClick();

    QString BackupFileName() const { return backupFileName_; }
    const BackupContents& Contents() const { return contents_; }
    bool Restored() const { return restored_; }

    QLabel* lblDescription = nullptr;
    QLabel* lblDataPath = nullptr;
    QLabel* lblBackupFile = nullptr;
    QLabel* lblProgress = nullptr;
    QCheckBox* cbDataFiles = nullptr;
    QCheckBox* cbPreferences = nullptr;
    QCheckBox* cbPictures = nullptr;
    QPushButton* btnFindFile = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void offer(QCheckBox* box, bool available);
    // On a server set: `lineBreak` and the server database the restore replaces; else nothing.
    static QString restoredServerText(const QString& lineBreak);

    QString backupFileName_;
    BackupContents contents_;
    bool restored_ = false;
};

} // namespace qel::core
