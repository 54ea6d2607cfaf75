#pragma once

// "Add names to a menu field": many people get the same item of one of the per-person lists
// (offices, talents, activities, User 1, User 2). The user chooses the list and its item, sees who
// holds it, adds people found in the names list, and removes holders with the right button.
//
// Each line of the holders list keeps the table and key of its row, so a removal deletes exactly
// that row, even after another list was chosen. The shared people table gets back its order,
// link and row when the window closes.

#include "platform/ui/ActivatedDialog.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace qel::widgets {
class DatasetGrid;
class SearchingList;
}

namespace qel::db {
class Connection;
class TableStateGuard;
} // namespace qel::db

namespace qel::modules {

class TAddNamesToMenuFieldForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TAddNamesToMenuFieldForm)

public:
    static inline const QString Caption = QStringLiteral("Add names to a menu field");
    enum Menu { mnOffices, mnTalents, mnActivities, mnUser1, mnUser2 };
    static constexpr int MenuCount = 5;

    // One holder line: the row behind it.
    struct Holder {
        QString table;
        QString keyField;
        qint32 key = 0;
        qint32 indivId = 0;
    };

    explicit TAddNamesToMenuFieldForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TAddNamesToMenuFieldForm() override;

    // Replaceable by tests: quick name entry and the family window.
    std::function<void(bool newFamily)> QuickNameEntry;
    std::function<void(qint32 familyId, qint32 indivId)> ShowFamily;

    void FormShow() override;
    bool FormClose() override;

    void ChooseMenu(Menu menu);
    Menu CurrentMenu() const { return menu_; }
    // Lists the holders of the item in the item box.
    void MenuItemComboChange();
    void AddNameButtonClick();
    // Right button on the holders list: removes the selected line's row after a question.
    void RemoveSelectedHolder();
    void NamesListMouseUp();
    void AddName(bool newFamily);
    const std::vector<Holder>& Holders() const { return holders_; }

    QRadioButton* MenuButtons[MenuCount] = {};
    QComboBox* MenuItemCombo = nullptr;
    QListWidget* CurrentNamesList = nullptr;
    widgets::SearchingList* Names = nullptr;
    widgets::DatasetGrid* NamesList = nullptr;
    QPushButton* AddNameButton = nullptr;
    QToolButton* AddButton = nullptr;
    QPushButton* FinishedButton = nullptr;

private:
    void buildWindow();
    void peopleByName();

    qel::db::Connection& connection_;
    std::unique_ptr<qel::db::TableStateGuard> people_;
    std::vector<Holder> holders_;
    Menu menu_ = mnOffices;
};

} // namespace qel::modules
