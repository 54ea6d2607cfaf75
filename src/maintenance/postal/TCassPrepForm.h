#pragma once

// "CASS Preparation": the four steps of an address certification by an outside program: clean
// the zip codes, test the blocks with a second line, write "CASS.EXP" for the program, and read
// its corrected "Cass2.EXP" back. The window stays open after each step.

#include "maintenance/postal/CassExchange.h"

#include <QDialog>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TCassPrepForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TCassPrepForm)

public:
    static inline const QString Caption = QStringLiteral("CASS Preparation");
    static constexpr int HelpContext = 427;

    explicit TCassPrepForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    QPushButton* ZipCodeInspectButton = nullptr;
    QPushButton* AddressTestButton = nullptr;
    QPushButton* ExportToCassButton = nullptr;
    QPushButton* ImportFromCassButton = nullptr;
    QProgressBar* ProgBar = nullptr;
    QLabel* StatusLabel = nullptr;

    void ZipCodeInspectButtonClick();
    void AddressTestButtonClick();
    void ExportToCassButtonClick();
    void ImportFromCassButtonClick();

private:
    void status(const QString& text);
    // The kept copy of what the export sent, for the answer `answerFile`; nothing, and the user told
    // why, when it cannot be read.
    std::optional<CassAnswer> readSentCopy(const QString& answerFile);
    // The closing re-index of the household table; false when it must wait because another user
    // has the table open. Any other refusal is shown.
    bool reindexHouseholds();

    qel::db::Connection& connection_;
};

} // namespace qel::maintenance
