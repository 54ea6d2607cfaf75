#pragma once

// "Archive File Name Lookup": finds a removed person in the archive by typing the beginning of the
// last name, listed with the "Goes By" or the first name as the preferences say; "&Call name"
// hands the row back through LookupArcID. Opened again after a choice, it starts on the row after
// the one chosen.

#include <QDialog>

#include <memory>

class QPushButton;
namespace qel::widgets {
class SearchingList;
}

namespace qel::core {
class TPreferences;
}
namespace qel::db {
class Connection;
class Table;
} // namespace qel::db

namespace qel::modules {

class TArchiveLookupForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TArchiveLookupForm)

public:
    static constexpr int HelpContext = 706;

    TArchiveLookupForm(qel::db::Connection& connection, qel::core::TPreferences& preferences, QWidget* parent = nullptr);
    ~TArchiveLookupForm() override;

    // Opens the window's own archive table (kept open while the archive window is).
    void OpenTable();
    // Before each showing: the name mode, and the row to start on.
    void FormActivate();
    void SwapFirstNameButtonClick();
    void CallNameButtonClick();

    bool GoesByMode() const { return goesBy_; }
    qel::db::Table& Names() const { return *table_; }
    widgets::SearchingList* List() const { return list_; }
    QPushButton* SwapFirstNameButton = nullptr;
    QPushButton* CallNameButton = nullptr;

protected:
    void reject() override;

private:
    void showMode();

    qel::core::TPreferences& preferences_;
    std::unique_ptr<qel::db::Table> table_;
    widgets::SearchingList* list_ = nullptr;
    bool goesBy_ = true;
};

} // namespace qel::modules
