#pragma once

// The child registry of one child: church background and school record on the child's one
// registry row (made the first time the window opens for him), the grade shown from the level and
// graduation date and the graduation date worked out from a typed grade, and the printed sheet.
// The child is held by number (HeldPerson): one found deleted at another workstation is named,
// nothing typed for them is kept, and the window closes.

#include "members/childregistry/ChildRegistrySheet.h"

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
namespace qel::widgets {
class DestinationGroup;
class HeldPerson;
class RecordNavigator;
}
namespace qel::db {
class Table;
}
namespace qel::ui {
class DateEdit;
class FieldBinder;
class HistoryComboBox;
} // namespace qel::ui

namespace qel::members {

class TChildRegistryForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TChildRegistryForm)

public:
    static inline const QString Caption = QStringLiteral("Child Registry");
    static constexpr int HelpContext = 440;

    // The caller sets the caption ("Child Registry for " and the child's names).
    TChildRegistryForm(qel::db::Connection& connection, qint32 indivId, QWidget* parent = nullptr);
    ~TChildRegistryForm() override;

    // The clock the grade rules use (tests fix it).
    void SetNow(const QDateTime& now) { now_ = now; }
    // The history-list editor: the edited entries, nothing when unchanged.
    std::function<std::optional<QStringList>(const QString& caption, const QStringList& entries)> EditHistory;

    // Opens the registry row (creating it) and the school list, fills the history lists and the grade.
    void FormActivate();
    // Keeps or gives up the change typed, as the user answers, and closes the tables; false when the
    // window stays open (Cancel, or a save refused).
    bool FormClose();

    void GradDateEditExit();
    void GradeLevelComboChange();
    void GradeEditExit();
    // Takes the school at `row` of the school list into the registry row.
    void SchoolChosen(int row);
    void EditSchoolsButtonClick();
    void UpdateHistory(qel::ui::HistoryComboBox* box, const QString& caption);
    void PrintButtonClick();
    // Draws the sheet as it stands now (the row is posted first).
    void DrawSheet(qel::report::ReportCanvas& canvas);

    qel::db::Table& Registry() const { return *tbChildReg_; }
    qel::db::Table& Schools() const { return *tbSchools_; }

    qel::ui::HistoryComboBox* ChurchAffEdit = nullptr;
    qel::ui::HistoryComboBox* DenomEdit = nullptr;
    qel::ui::DateEdit* DedicationDateEdit = nullptr;
    QComboBox* SchoolEdit = nullptr;
    QLineEdit* SchoolAddressEdit = nullptr;
    QLineEdit* SchoolCityEdit = nullptr;
    QLineEdit* SchoolStateEdit = nullptr;
    QLineEdit* SchoolZipEdit = nullptr;
    QLineEdit* SchoolPhoneEdit = nullptr;
    QLineEdit* TeacherEdit = nullptr;
    QComboBox* GradeLevelCombo = nullptr;
    qel::ui::DateEdit* GradDateEdit = nullptr;
    QLineEdit* GradeEdit = nullptr;
    widgets::RecordNavigator* DBNavigator1 = nullptr;
    widgets::DestinationGroup* Destination = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSchoolList();
    void showGrade();
    void editRow();

    qel::db::Connection& connection_;
    qint32 indivId_;
    QDateTime now_ = QDateTime::currentDateTime();
    std::unique_ptr<qel::db::Table> tbChildReg_;
    std::unique_ptr<qel::db::Table> tbSchools_;
    qel::ui::FieldBinder* binder_ = nullptr;
    bool activated_ = false;
    // Last: it ends first, while the registry table it links is whole.
    std::unique_ptr<widgets::HeldPerson> held_;
};

} // namespace qel::members
