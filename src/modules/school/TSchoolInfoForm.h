#pragma once

// "School information": which school the church's children attend, their grade and graduation
// date (page "Define/View", built for entering a whole class: set the school, grade or date and
// teacher once, then save them on each child in turn), and the listings and labels by school and
// grade (page "Print School Information").

#include "platform/ui/ActivatedDialog.h"
#include "members/envelopes/AddressSheets.h"
#include "modules/school/SchoolSelection.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
namespace qel::widgets {
class PrintColumn;
class SearchingList;
}

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db
namespace qel::ui {
class DateEdit;
}

namespace qel::modules {

class TSchoolInfoForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TSchoolInfoForm)

public:
    static inline const QString Caption = QStringLiteral("School information");
    enum Group { grAllChildren, grMinorChildren, grIndependentMinors, grAdultChildren };

    explicit TSchoolInfoForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TSchoolInfoForm() override;

    // The clock of the window (tests set it): the school year turns on 1 June.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // Replaceable by tests: the pick-list editor on one list, and the preferences on one page.
    std::function<void(int listNumber)> EditPickList;
    std::function<void(int page)> EditPreferences;

    void FormShow() override;
    bool FormClose() override;

    // ---- page "Define/View"
    void SetGroup(Group group);
    // "Save settings to name": the settings on the current child, then on to the next child.
    // False when nothing was written (nothing set, a grade outside the table).
    bool CallNameButtonClick();
    void EditSchoolsButtonClick();
    void ShowSettingsOfChild();

    // ---- page "Print School Information"
    qel::modules::SchoolChoices Choices() const;
    void ChildrenComboChange();
    void OutputFormComboChange();
    void SortOrderComboChange();
    void ClearAllButtonClick();
    // Double-clicks: the affiliation pick list, and the line shading of the preferences.
    void ChurchAffComboDblClick();
    void ShadeEditDblClick();
    void OKButtonClick();

    QTabWidget* SchoolPages = nullptr;
    // Define/View
    QRadioButton* rbBoth = nullptr;
    QRadioButton* rbMinorChild = nullptr;
    QRadioButton* rbIndMinor = nullptr;
    QRadioButton* rbAdultChild = nullptr;
    widgets::SearchingList* Names = nullptr;
    QLabel* CurrentSchoolLabel = nullptr;
    QComboBox* SetSchoolCombo = nullptr;
    QPushButton* EditSchoolsButton = nullptr;
    ui::DateEdit* GradDateEdit = nullptr;
    QLineEdit* GradeEdit = nullptr;
    QLineEdit* TeacherEdit = nullptr;
    QPushButton* CallNameButton = nullptr;
    QLabel* LastSavedLabel = nullptr;
    // Print School Information
    QComboBox* ChildrenCombo = nullptr;
    QComboBox* OutputFormCombo = nullptr;
    QComboBox* SortOrderCombo = nullptr;
    QListWidget* GradesList = nullptr;
    QPushButton* ClearAllButton = nullptr;
    QComboBox* ChurchAffCombo = nullptr;
    QComboBox* SchoolCombo = nullptr;
    QLineEdit* HeaderEdit = nullptr;
    QSpinBox* ShadeEdit = nullptr;
    // The printer, destination, status row, Abort and "&Print"; its PreviewHandler serves the tests.
    widgets::PrintColumn* Column = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildDefinePage();
    QWidget* buildPrintPage();
    void fillSchools();
    void applyRights();

    qel::db::Connection& connection_;
    std::unique_ptr<qel::db::Table> registry_;
    bool mayEdit_ = true;
};

} // namespace qel::modules
