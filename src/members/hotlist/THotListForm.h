#pragma once

// "Hot List": the office's short telephone list by category, each entry with up to four typed
// phones, edited in a grid with an inspector for the category and the phones. An entry can take
// its name and phones from a person of the membership.

#include "members/lookup/IndividualLookupResult.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QToolButton;
namespace qel::widgets {
class DatasetGrid;
class RecordNavigator;
}
namespace qel::db {
class Connection;
class Table;
} // namespace qel::db
namespace qel::ui {
class FieldBinder;
}

namespace qel::members {

class TMapPhonesForm;

class THotListForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THotListForm)

public:
    static inline const QString Caption = QStringLiteral("Hot List");
    static constexpr int HelpContext = 550;
    static const QStringList Categories;
    static const QStringList PhoneTypes;

    // `hotList` is the shared hot-list table, open only while the window is; `connection` reads
    // the people whose names are taken.
    THotListForm(qel::db::Table& hotList, qel::db::Connection& connection, QWidget* parent = nullptr);
    ~THotListForm() override;

    // The individual lookup (the program's own by default).
    std::function<std::optional<IndividualLookupResult>()> FindIndividual;
    // Quick name entry of a name for a new (true) or an existing household (the program's window
    // by default); "Add" is disabled without it.
    std::function<void(bool newFamily)> QuickNameEntry;
    // Enables "Add" when QuickNameEntry is set.
    void RefreshAdd();

    // Opening and closing of the table (done when the window is made and closed).
    void FormCreate();
    bool FormClose();

    void CategoryFilterEditChange(int index);
    // The ellipsis of the name column: the person chosen in the individual lookup.
    void NameFromPerson();
    // The same for a chosen person; false when the person's household is not found.
    bool TakeNameFromPerson(const IndividualLookupResult& chosen);
    void AddItemClick(bool newFamily);

    TMapPhonesForm* MapPhonesForm() const { return mapPhones_; }

    widgets::DatasetGrid* HotListGrid = nullptr;
    QComboBox* CategoryFilterEdit = nullptr;
    widgets::RecordNavigator* wwDBNavigator1 = nullptr;
    QToolButton* AddButton = nullptr;
    QComboBox* CategoryEdit = nullptr;
    QLineEdit* SubcategoryEdit = nullptr;
    QLineEdit* NameEdit = nullptr;
    QToolButton* NameFromPersonButton = nullptr;
    std::array<QLineEdit*, 4> PhoneEdits{};
    std::array<QComboBox*, 4> PhoneTypeEdits{};

protected:
    void done(int result) override;

private:
    qel::db::Table& hotList_;
    qel::db::Connection& connection_;
    TMapPhonesForm* mapPhones_ = nullptr;
    qel::ui::FieldBinder* binder_ = nullptr;
};

// The hot list over the data module's table, shown modally (the main menu, the records window).
void OpenHotList(QWidget* parent);

} // namespace qel::members
