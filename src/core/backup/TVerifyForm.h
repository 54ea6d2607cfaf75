#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace qel::core {

// Lists the items of a new backup archive, sorted by name.
class TVerifyForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TVerifyForm)

public:
    explicit TVerifyForm(QWidget* parent = nullptr);

    // Fills the window from the archive and shows it modally.
    void Execute(const QString& fileName);
    // Fills the window without showing it; false when the archive cannot be read.
    bool LoadArchive(const QString& fileName);

    QLabel* FileNameLabel = nullptr;
    QListWidget* ItemList = nullptr;
    QPushButton* CloseBtn = nullptr;
};

} // namespace qel::core
