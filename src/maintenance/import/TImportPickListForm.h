#pragma once

// "Import pick list": the known pick-list files of a chosen folder are listed unticked; the ticked
// ones replace their lists in the set and in the program.

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace qel::core {
class PickListStore;
}

namespace qel::maintenance {

class TImportPickListForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TImportPickListForm)

public:
    static inline const QString Caption = QStringLiteral("Import pick list");
    static constexpr int HelpTopic = 446;

    explicit TImportPickListForm(std::unique_ptr<qel::core::PickListStore> store, QWidget* parent = nullptr);
    ~TImportPickListForm() override;

    QString ChosenFolder() const { return folder_; }
    // Sets the chosen folder as the browser does and lists its files.
    void SetChosenFolder(const QString& folder);

    QPushButton* GetPathButton = nullptr;
    QLabel* PathLabel = nullptr;
    QListWidget* PickListCheckList = nullptr;
    QPushButton* ImportButton = nullptr;

    void GetPathButtonClick();
    void LoadAvailablePickLists();
    // True when the lists were replaced ("Done." was shown and the window closes).
    bool ImportButtonClick();

private:
    std::unique_ptr<qel::core::PickListStore> store_;
    QString folder_;
};

// Opens the window on the set's PickLists row, modally.
void iImportPickListsClick(QWidget* mainForm);

} // namespace qel::maintenance
