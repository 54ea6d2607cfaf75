#pragma once

#include <QDialog>

class QPushButton;

namespace qel::core {

class TDM;

// Shown when the main tables cannot be opened: back the data up to send it in, rebuild the indexes,
// or close the program.
class TDataWarningForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TDataWarningForm)

public:
    static inline const QString Caption = QStringLiteral("Data Warning!");
    static constexpr int HelpContext = 13;

    explicit TDataWarningForm(TDM& dm, QWidget* parent = nullptr);

    // "Backup data to send to ZRV": the backup window over the disconnected set.
    void BackupClick();
    // "Reset QEL data files": rebuilds the indexes of every table; no row is touched. True when
    // every index was rebuilt.
    bool ResetClick();

    // The tables whose indexes the reset rebuilds.
    static const QStringList& ResetTables();

    QPushButton* btnBackup = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnCloseQEL = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDM& dm_;
};

} // namespace qel::core
