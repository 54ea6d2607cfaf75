#pragma once

// "Find Organization": finds an organization by the beginning of its name, or, switched to
// contacts, by its contact's name. The chosen "Org ID Num" is handed back after OK.

#include <QDialog>

#include <memory>

namespace qel::widgets {
class SearchingList;
}
namespace qel::db {
class Connection;
class Table;
}

namespace qel::members {

class TOrgLookupForm : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Name, Contact };

    TOrgLookupForm(qel::db::Connection& connection, Mode mode, QWidget* parent = nullptr);
    ~TOrgLookupForm() override;

    // Opens the window's own table and stands on the organization handed in (the first row when
    // it is not there).
    void Prepare(qint32 currentOrgId);
    void CallOrgButtonClick();

    // The organization called; 0 before one was.
    qint32 ChosenOrgId() const { return chosen_; }
    widgets::SearchingList* List() const { return list_; }

private:
    std::unique_ptr<qel::db::Table> table_;
    widgets::SearchingList* list_ = nullptr;
    Mode mode_;
    qint32 chosen_ = 0;
};

} // namespace qel::members
