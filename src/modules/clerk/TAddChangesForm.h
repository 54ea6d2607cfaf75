#pragma once

// "View Address Changes": the log of tracked address changes (the data module's shared log
// table, whose delete question the record rules ask), the logged old address of the chosen entry
// beside the family's current one (read through the window's own family table), in date or name
// order; chosen entries are removed one at a time, entries without a family name all at once, or
// the whole log is emptied.

#include "platform/ui/ActivatedDialog.h"

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db
namespace qel::ui {
class DataTableModel;
}

namespace qel::modules {

class TAddChangesForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TAddChangesForm)

public:
    static constexpr int HelpContext = 702;

    TAddChangesForm(qel::db::Table& log, qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TAddChangesForm() override;

    void FormShow() override;

    // The current entry's family, as it is now; nothing shows when it is no longer on file.
    void ShowCurrentFamily();
    // "Remove selected name(s)": each chosen entry after the log's question; No ends the command.
    void RemoveEntryButtonClick();
    // "Clear blank items": every entry without a family name, without asking.
    void ClearBlanksButtonClick();
    // "Clear address change file": the whole log, after confirmation.
    void ClearAddChangeFileClick();
    void SortOrderChanged();

    // The chosen grid rows, top to bottom, and choosing them (Shift and Ctrl clicks do this).
    QList<int> SelectedRows() const;
    void SelectRows(const QList<int>& rows);

    QTableView* NamesGrid = nullptr;
    QRadioButton* rbDateOrder = nullptr;
    QRadioButton* rbNameOrder = nullptr;
    QPushButton* RemoveEntryButton = nullptr;
    QPushButton* ClearBlanksButton = nullptr;
    QPushButton* ClearAddChangeFile = nullptr;
    QPushButton* CloseButton = nullptr;
    // Old address lines of the log entry, then the current ones: address 1, address 2, city,
    // state, zip, home phone.
    QList<QLabel*> OldAddress;
    QList<QLabel*> CurrentAddress;

private:
    void followCursor(int row);

    qel::db::Table& log_;
    std::unique_ptr<qel::db::Table> families_;
    ui::DataTableModel* model_ = nullptr;
};

// Clerk > "A&ddress changes" and the clerk window's button: the log of the data module's set.
void OpenAddressChanges(QWidget* owner);

} // namespace qel::modules
