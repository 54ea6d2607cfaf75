#pragma once

// "Print Attendance Forms": paper for taking attendance by hand, for a group of people chosen as
// in attendance entry (fifteen groups here, among them every SS class, and several SS classes at
// once): a sign-in sheet, with or without bar codes that attendance entry can scan afterwards, or
// roll-book pages of boxed cells, one per meeting from a starting date. The affiliation chosen is
// the one every window remembers, and it narrows the names until "No Selection" is chosen.

#include "attendance/forms/AttendanceFormsPrint.h"
#include "platform/ui/ActivatedDialog.h"
#include "platform/db/Query.h"

#include <functional>
#include <memory>
#include <optional>

namespace qel::widgets {
class DestinationGroup;
class PrintColumn;
class PrinterFontBox;
}
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QSpinBox;

namespace qel::ui {
class DateEdit;
}

namespace qel::attendance {

class TAttendanceForms : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TAttendanceForms)

public:
    static inline const QString Caption = QStringLiteral("Print Attendance Forms");
    static constexpr const char* NoSelection = "No Selection";

    explicit TAttendanceForms(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TAttendanceForms() override;

    // Replaceable by tests: the pick-list editor and the preferences window on a page. The
    // column's preview handler shows the pages maximised and modal.
    std::function<void(int listNumber)> EditPickList;
    std::function<void(int page)> EditPreferences;

    // The set-up each time the window is shown (tests call it directly).
    void FormShow() override;

    void GroupComboChange();
    void AffiliationChange();
    void OrientationChange();
    void FormKindChange();
    // The range checks of the cells and blank-lines boxes.
    void CellsChange();
    void BlankLinesChange();
    void EditAffiliationList();
    void EditShading();
    // "&Print": the group's names (refusing a missing choice or an empty list), then the pages.
    void PrintButtonClick();
    // "&Abort printing", after the column has stopped the run: the print loops stop at their
    // next name and before their next class, and "&Print" is back.
    void AbortPrintingButtonClick();

    AttendanceGroup CurrentGroup() const;
    // The window's choices as the print takes them.
    AttendanceFormsChoices Choices() const;
    qel::db::Query& SQLResult() { return names_; }
    // How many times a statement was run (the same statement with the same affiliation runs once).
    int StatementsRun() const { return statementsRun_; }

    QComboBox* GroupCombo = nullptr;
    QLabel* ListLabel = nullptr;
    QListWidget* ListItems = nullptr;
    QRadioButton* rbAttendanceForm = nullptr;
    QRadioButton* rbRollBook = nullptr;
    QCheckBox* cbPrintTitles = nullptr;
    QCheckBox* cbPrintSuffix = nullptr;
    QCheckBox* cbPrintBarCode = nullptr;
    QLineEdit* HeaderEdit = nullptr;
    QComboBox* ChurchAffCombo = nullptr;
    QGroupBox* RollBookBox = nullptr;
    ui::DateEdit* StartDateEdit = nullptr;
    QComboBox* IntervalCombo = nullptr;
    QComboBox* BoxSizeCombo = nullptr;
    QComboBox* OrientationCombo = nullptr;
    QLabel* CellsLabel = nullptr;
    QSpinBox* CellsEdit = nullptr;
    QSpinBox* BlankLinesEdit = nullptr;
    QSpinBox* ShadingEdit = nullptr;
    // The printer, destination, status row, "&Abort printing" and "&Print"; its LastRun is the
    // outcome of the last print that reached the report.
    widgets::PrintColumn* Column = nullptr;
    widgets::PrinterFontBox* Printer = nullptr;
    widgets::DestinationGroup* Destination = nullptr;
    QLabel* PrintingLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* AbortPrintingButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void buildWindow();
    void wire();
    bool landscape() const;
    int cellsLimit() const;
    // Runs the statement unless it is the one run last, with its values, and the affiliation
    // has not changed since.
    void PerformQuery(const qel::db::Select& select, const QStringList& order);
    // The group's names into the query; false when the print is refused.
    bool SelectNames();
    bool refuse(const QString& text, bool warning);
    // True when the print wrote a file, which the status panel then names.
    bool runReport();
    void finishPrinting(bool wroteFile);

    qel::db::Connection& connection_;
    qel::db::Query names_;
    // The statement the query ran last, with its bound values.
    std::optional<std::pair<QString, QVariantList>> lastStatement_;
    bool affiliationChanged_ = true;
    int statementsRun_ = 0;
    // The SS classes chosen when more than one is.
    QStringList classes_;
    bool printContinue_ = false;
};

} // namespace qel::attendance
