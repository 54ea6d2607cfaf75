#pragma once

#include "printing/selection/SelectionDialogValues.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qel::ui {
class DateEdit;
}

namespace qel::printing {

// "Attendance Select": the attendance criterion of the print-names window's selection. Choices are
// stored as they are made, so Cancel keeps them; the dialog opens on the criterion chosen before.
// For the absence count OK moves the dialog's date list into `gridDates` (AttendanceGridDates).
class TAttendanceSelectForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TAttendanceSelectForm)

public:
    TAttendanceSelectForm(AttendanceCriterion& values, QStringList& gridDates, QWidget* parent = nullptr);

    // "List names by...": the controls of the chosen kind.
    void ListByComboChange();
    void DailyFill();
    void WeeklyFill();
    void SingleDate();
    void RemoveDate();
    void ClearAll();
    // "&OK": false, after telling the user, when a needed date is missing.
    bool OKButtonClick();

    QStringList DateListTexts() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showControls();
    void fill(int step);

    AttendanceCriterion& values_;
    QStringList& gridDates_;
    QComboBox* listBy_ = nullptr;
    qel::ui::DateEdit* from_ = nullptr;
    qel::ui::DateEdit* to_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QLabel* eventLabel_ = nullptr;
    QComboBox* event_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QSpinBox* count_ = nullptr;
    QComboBox* countMode_ = nullptr;
    QWidget* datesPanel_ = nullptr;
    QListWidget* dateList_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace qel::printing
