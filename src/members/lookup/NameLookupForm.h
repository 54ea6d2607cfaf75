#pragma once

// What the individual and family name lookups share. Each lookup lives for the whole run and is
// reused by every caller, which opens the lookup's own table, shows the window modally, closes the
// table, hides the window and reads the results unless the modal result is Cancel (Execute does
// all of that).
//
// Activation (at every opening, and again after one of the lookup's own windows or messages has
// closed) puts the cursor on the row that follows the row last worked on, in name order, or on the
// first row when nothing was chosen yet in this run.

#include "platform/db/Table.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QVBoxLayout;
namespace qel::widgets {
class SearchingList;
}

namespace qel::members {

class NameLookupForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(NameLookupForm)

public:
    ~NameLookupForm() override;

    // Opens the table, shows the window modally, closes the table and hides the window. A filter
    // narrows the rows offered (the interest file's prospects) while the window shows.
    int Execute(const qel::db::Filter& filter = {});

    qel::db::Table& table() const { return *table_; }
    widgets::SearchingList* searchList() const { return searchList_; }

    // The window is being closed by a double-click on a row.
    bool ChosenByDoubleClick = false;

    void FormActivate();
    // Choosing the current row (OK button, Enter).
    void CallButtonClick();
    void NamesListDblClick();

protected:
    NameLookupForm(qel::db::Connection& connection, const QString& tableName, const QString& indexName,
                   const QString& searchCaption, QWidget* parent);

    // The row last chosen or worked on; -1: none yet.
    virtual qint32 RememberedID() const = 0;
    // The key field of RememberedID.
    virtual QString KeyField() const = 0;
    // Hands the current row back as the chosen one.
    virtual void TakeCurrentRow() = 0;
    // The individual lookup's mode and columns, at the start of activation.
    virtual void PrepareActivation() {}

    // After one of the lookup's own windows or messages closed: activation runs again.
    void OwnWindowClosed() { FormActivate(); }
    // What follows the extra buttons: empty search text, then (when `locate`) the row of
    // RememberedID, and the focus back in the search box.
    void Reposition(bool locate);
    // The current row's value of an integer field; nothing on an empty or closed table.
    std::optional<qint32> CurrentID(const QString& field) const;

    QPushButton* AddButton(const char* name, const QString& text);
    void AddButtonGap();
    qel::db::Connection& connection() const { return connection_; }

    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    qel::db::Connection& connection_;
    std::unique_ptr<qel::db::Table> table_;
    widgets::SearchingList* searchList_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
};

} // namespace qel::members
