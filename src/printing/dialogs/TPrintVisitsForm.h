#pragma once

#include "printing/selection/SelectionDialogValues.h"

#include <QDialog>

class QLineEdit;

namespace qel::ui {
class DateEdit;
}

namespace qel::printing {

// "Select Visits for Printing": the visitor and the dates of the visits criterion. OK stores them;
// Cancel leaves the criterion as it was.
class TPrintVisitsForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPrintVisitsForm)

public:
    explicit TPrintVisitsForm(VisitsCriterion& values, QWidget* parent = nullptr);

    // "&OK": false, after telling the user, when a date is refused.
    bool OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    VisitsCriterion& values_;
    QLineEdit* visitor_ = nullptr;
    qel::ui::DateEdit* from_ = nullptr;
    qel::ui::DateEdit* to_ = nullptr;
};

} // namespace qel::printing
