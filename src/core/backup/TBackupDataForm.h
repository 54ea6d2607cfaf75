#pragma once

#include "SetSoleUse.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace qel::ui {
class ElidedLabel;
}

namespace qel::core {

// The user-directed backup of the set's data files (with the shared settings) or of its pictures
// into a zip archive the user names. The opener hands it the initial folder and the way to have
// the set to itself while an archive is written, shows it modally, and reads BackupMade()
// afterwards.
class TBackupDataForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TBackupDataForm)

public:
    static inline const QString Caption = QStringLiteral("Backup QEL Data");
    explicit TBackupDataForm(QWidget* parent = nullptr);

    void SetInitialFolder(const QString& folder) { initialFolder_ = folder; }
    QString InitialFolder() const { return initialFolder_; }
    // The number of sets in the configuration, which decides the archive's name; read from the
    // configuration table when not given.
    void SetDataSetCount(int count) { dataSetCount_ = count; }
    // For a damaged set: a database that cannot be read whole is archived as the file it is.
    void SetTakeDatabaseAsFound(bool asFound) { databaseAsFound_ = asFound; }
    // Runs the writing of the archive with the set to itself (closed, the other workstations kept
    // out until its files are copied) and says whether it ran; without one the archive is written
    // as the set stands.
    using SoleUseRunner = std::function<bool(const SoleUseWork& backup)>;
    void SetSoleUseRunner(SoleUseRunner runner) { soleUse_ = std::move(runner); }

    // Resets the window for a new run (at activation).
    void FormActivate();
    // "&Backup data": asks for the archive's name and writes it.
    void BackupClick();

    // The archive name proposed for the current choice.
    QString ProposedArchiveName() const;
    // The masks of the current choice, sorted.
    QStringList CurrentMasks() const;

    bool BackupMade() const { return made_; }
    QString ArchiveFileName() const { return archiveFileName_; }

    QRadioButton* rbDataFiles = nullptr;
    QRadioButton* rbPictures = nullptr;
    QCheckBox* cbPreferences = nullptr;
    QPushButton* btnBackup = nullptr;
    QPushButton* btnClose = nullptr;
    qel::ui::ElidedLabel* lblProgress = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choiceChanged();
    int dataSetCount() const;

    QString initialFolder_;
    std::optional<int> dataSetCount_;
    QString archiveFileName_;
    bool made_ = false;
    bool databaseAsFound_ = false;
    SoleUseRunner soleUse_;
};

} // namespace qel::core
