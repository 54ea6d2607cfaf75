#pragma once

// "List Family Members...": a read-only list of one household's members with their name line,
// age, family status and membership status, and the household's and a member's picture.
//
// Callers create it, open tbIndivInfo, call SetFamily, optionally set Tag to the member to show
// selected, show it modally, close the table and free it; Execute does all of that.

#include "platform/db/Table.h"

#include <QDialog>

#include <memory>

namespace qel::widgets {
class DatasetGrid;
}
class QPushButton;

namespace qel::members {

class TShowFamilyForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TShowFamilyForm)

public:
    explicit TShowFamilyForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TShowFamilyForm() override;

    // The whole use of the window for household `familyId`, with member `preselectIndivID` (0:
    // none) selected. Returns the modal result.
    static int Execute(qel::db::Connection& connection, qint32 familyId, qint32 preselectIndivID,
                       QWidget* owner);

    // The window's own people table ("FAMILY ID RANK ORDER", calculated NameLine and Age).
    qel::db::Table* tbIndivInfo() const { return table_.get(); }
    // Shows only the members of household `familyId` (the table must be open).
    void SetFamily(qint32 familyId);

    // "Indiv ID Num" of the member to show selected; 0 for none.
    qint32 Tag = 0;

    // At opening: the member of Tag selected; when no row matches the cursor ends on the last row.
    void FormShow();
    void ShowPictureButtonClick();
    void ShowIndivPicButtonClick();

    widgets::DatasetGrid* Grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    qel::db::Connection& connection_;
    std::unique_ptr<qel::db::Table> table_;
    widgets::DatasetGrid* grid_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace qel::members
