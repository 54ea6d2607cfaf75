#pragma once

// "Data file utilities": open and close the main tables by hand; re-index, clear or pack one table
// of a fixed list; re-index or pack them all; rebuild every index of the set, after which the
// program ends. Clearing and packing, and the two global commands that change the files, are for
// administrators; the global commands ask first.

#include <QDialog>

#include <array>

class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace qel::core {
class TDM;
}
namespace qel::db {
class Table;
}

namespace qel::maintenance {

class TDataFileUtilsForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TDataFileUtilsForm)

public:
    static inline const QString Caption = QStringLiteral("Data file utilities");
    static constexpr int HelpContext = 431;
    static constexpr int ToggleCount = 13;

    explicit TDataFileUtilsForm(qel::core::TDM& dm, QWidget* parent = nullptr);

    QTabWidget* Notebook = nullptr;
    std::array<QPushButton*, ToggleCount> OpenButtons{};
    QListWidget* DataFilesList = nullptr;
    QRadioButton* rbReindex = nullptr;
    QRadioButton* rbClear = nullptr;
    QRadioButton* rbPack = nullptr;
    QPushButton* ActionButton = nullptr;
    QToolButton* GlobalCommands = nullptr;
    QAction* dfReindexAllFiles = nullptr;
    QAction* dfEraseAllIndexFiles = nullptr;
    QAction* dfPack = nullptr;
    QProgressBar* ProgBar = nullptr;
    QLabel* Prompt = nullptr;

    // Gives each toggle the caption of its table's present state.
    void FormActivate();
    void ToggleClick(int button);
    void ActionButtonClick();
    void ReindexData();
    void ClearData();
    void PackData();
    void dfReindexAllFilesClick();
    void dfPackClick();
    void dfEraseAllIndexFilesClick();

    // Set once the indexes were rebuilt: the program must be started again.
    bool ProgramMustEnd() const { return programMustEnd_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    qel::db::Table& toggleTable(int button) const;
    void setToggleCaption(int button);
    // The selected row of the list, or -1.
    int selectedRow() const;
    // The administrator's right to change the files; a user without it is told why.
    bool mayChangeFiles();
    bool askFirst(const QString& question);
    void showProgress(const QString& prompt);
    void hideProgress();
    void showUnindexed(const QStringList& tables);

    qel::core::TDM& dm_;
    bool programMustEnd_ = false;
};

} // namespace qel::maintenance
