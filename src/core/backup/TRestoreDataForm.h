#pragma once

#include "BackupArchiveReader.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qel::core {

// Restores the set's data files, shared settings or pictures from a backup archive. The restore
// command shows it modally and hands it the way to run the restore itself with the set's sole use
// (closed, held, then connected again): the sole use lasts as long as the restore, not the window.
class TRestoreDataForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TRestoreDataForm)

public:
    static inline const QString Caption = QStringLiteral("Restore QEL Data");
    explicit TRestoreDataForm(QWidget* parent = nullptr);

    // Shows the set and the target folder; only "&Find backup file" is usable.
    void FormActivate();
    // "&Find backup file": asks for an archive and offers the groups of files it holds.
    void FindBackupFileClick();
    // "&Restore data": after the user's confirmation, puts the ticked groups in place.
    void RestoreDataClick();

    // Runs `restore` with the set's sole use; false when the set could not be had (the runner said
    // why). Without one the restore runs as it is.
    using SoleUseRunner = std::function<bool(const std::function<void()>& restore)>;
    void SetSoleUseRunner(SoleUseRunner runner) { soleUse_ = std::move(runner); }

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
    void restore(bool data, bool settings, bool pictures);
    // On a server set: `lineBreak` and the server database the restore replaces; else nothing.
    static QString restoredServerText(const QString& lineBreak);
    // Whose logins and passwords the restore brings back, as the question says it.
    static QString restoredLoginsText();

    QString backupFileName_;
    BackupContents contents_;
    bool restored_ = false;
    SoleUseRunner soleUse_;
};

} // namespace qel::core
