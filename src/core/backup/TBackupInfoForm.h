#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace qel::db {
class Table;
}

namespace qel::core {

// The two backup folders of this workstation and the backup reminders of the set (its BackupInfo
// row), with the dates of the last backups.
class TBackupInfoForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TBackupInfoForm)

public:
    static inline const QString Caption = QStringLiteral("Backup Information");
    // `backupInfo` is the data module's BackupInfo table; it is opened when closed and left as found.
    explicit TBackupInfoForm(qel::db::Table& backupInfo, QWidget* parent = nullptr);
    ~TBackupInfoForm() override;

    // Fills the paths from the workstation preferences and shows the row, ready for edits.
    void FormActivate();
    // Posts the row and stores changed paths; what closing the window does.
    void FormClose();

    void BrowseAutoClick();
    void BrowseManualClick();

    QLineEdit* edAutoBackupPath = nullptr;
    QLineEdit* edManualBackupPath = nullptr;
    QPushButton* btnBrowseAuto = nullptr;
    QPushButton* btnBrowseManual = nullptr;
    QSpinBox* seRecordsAdded = nullptr;
    QSpinBox* seSessions = nullptr;
    QLabel* lblCurrentRecords = nullptr;
    QLabel* lblCurrentSessions = nullptr;
    QComboBox* cbDayOfWeek = nullptr;
    QCheckBox* cbAfterDeposit = nullptr;
    QLabel* lblLastInternal = nullptr;
    QLabel* lblLastExternal = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void done(int result) override;

private:
    void browse(QLineEdit* edit, const QString& title, bool automatic);
    void savePaths();

    qel::db::Table& backupInfo_;
    bool openedHere_ = false;
    bool active_ = false;
};

} // namespace qel::core
