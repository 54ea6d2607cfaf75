#pragma once

#include "printing/selection/SelectionOptions.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qel::ui {
class DateEdit;
}

namespace qel::printing {

// "Select Dates for Printing": the date criterion of the print-names window's selection, a date
// field and a range of months, dates, ages or years, or blank dates. The dialog opens on the
// criterion chosen before and stores it on OK only, whole: a refused number stores nothing.
class TSelectDatesForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TSelectDatesForm)

public:
    static inline const QString Caption = QStringLiteral("Select Dates for Printing");
    explicit TSelectDatesForm(DateCriterion& values, QWidget* parent = nullptr);

    // Shows the criterion chosen before, with the user-date captions of the preferences.
    void FormActivate();
    // A range specifier chosen by the user: the inputs of its kind (see RangeKinds).
    void RangeSpecifierComboChange();
    // A date field chosen by the user: the range list drops down.
    void DateComboChange();
    // "&OK": false, after telling the user, when an input is refused; the values are then unchanged.
    bool OKButtonClick();

    // The kind of each item of the range list.
    static constexpr DateCriterion::Kind RangeKinds[5] = {DateCriterion::Kind::Months, DateCriterion::Kind::DateRange, DateCriterion::Kind::AgeRange,
                                          DateCriterion::Kind::YearRange, DateCriterion::Kind::Blank};

protected:
    void showEvent(QShowEvent* event) override;

private:
    DateCriterion::Kind chosenKind() const;
    void showInputs(DateCriterion::Kind kind);

    DateCriterion& values_;
    QComboBox* dateCombo_ = nullptr;
    QComboBox* rangeCombo_ = nullptr;
    QLabel* fromLabel_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QComboBox* fromMonth_ = nullptr;
    QComboBox* toMonth_ = nullptr;
    qel::ui::DateEdit* fromDate_ = nullptr;
    qel::ui::DateEdit* toDate_ = nullptr;
    QLineEdit* fromNumber_ = nullptr;
    QLineEdit* toNumber_ = nullptr;
};

} // namespace qel::printing
