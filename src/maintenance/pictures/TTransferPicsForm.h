#pragma once

// "Transfer pictures from QEL data files to separate data files": writes the pictures that earlier
// data stored inside the household and person rows into the pictures folder, and, in a later
// opening, empties the stored pictures that were written out and packs both tables.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qel::core {
class TDM;
}

namespace qel::maintenance {

class TTransferPicsForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TTransferPicsForm)

public:
    static inline const QString Caption = QStringLiteral("Transfer pictures from QEL data files to separate data files");
    static constexpr int HelpContext = 404;

    explicit TTransferPicsForm(qel::core::TDM& dm, QWidget* parent = nullptr);

    QLabel* StatusLabel = nullptr;
    QProgressBar* ProgBar = nullptr;
    QPushButton* DoTransferButton = nullptr;
    QPushButton* ClearOldButton = nullptr;

    // Writes the files and closes the window (it is the window's OK button).
    void DoTransferButtonClick();
    void ClearOldButtonClick();

private:
    void status(const QString& text);

    qel::core::TDM& dm_;
};

} // namespace qel::maintenance
