#pragma once

// "Select organization for start of report": the selection of a print run, by name; the report
// starts at the organization called.

#include "members/organizations/OrgOutputs.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace qel::members {

class TOrgNonTopForm : public QDialog {
    Q_OBJECT
public:
    TOrgNonTopForm(const std::vector<OrgRow>& rows, QWidget* parent = nullptr);

    // Goes to the first organization whose name begins with the text (without regard to case),
    // else to the first that sorts after it; the selection keeps its own order.
    void SearchEditChange(const QString& text);
    void CallOrgButtonClick();
    // The row the report starts at.
    int StartRow() const;

    QLineEdit* SearchEdit = nullptr;
    QListWidget* NamesList = nullptr;
};

} // namespace qel::members
