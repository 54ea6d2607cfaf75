#pragma once

// "Events": the cast and the costumes of staged events, kept in the data module's cast table. The
// rows of the chosen event show on the "Cast" and "Costumes" pages, narrowed by role, team,
// category and costume state; a cast member is copied in from the names file or on to another
// event, the shown cast is e-mailed, and five cast lists print.

#include "members/householdpages/RecordsWindowLinks.h"
#include "modules/events/CastConditions.h"
#include "modules/events/CastLists.h"
#include "platform/ui/ActivatedDialog.h"
#include "printing/run/PrintRunDriver.h"

#include <optional>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
namespace qel::widgets {
class RecordNavigator;
}

namespace qel::db {
class Table;
}
namespace qel::ui {
class EditableGrid;
class HistoryComboBox;
} // namespace qel::ui

namespace qel::modules {

class TEventsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TEventsForm)

public:
    static inline const QString Caption = QStringLiteral("Events");
    static constexpr int HelpContext = 740;
    static inline const QString PrintPrompt = QStringLiteral("Open here to print cast list");

    TEventsForm(qel::db::Table& cast, QWidget* parent = nullptr);
    ~TEventsForm() override;

    // Activation: the cast table in its order, the events, the categories (the defaults when
    // there are none), and the event's rows.
    void FormShow() override;
    // Keeps a pending row, switches the filter off and closes the cast table.
    bool FormClose() override;

    const CastConditions& Conditions() const { return conditions_; }
    QStringList Categories() const { return categories_; }

    void EventComboChange();
    void ResetFilters();
    void PageChange(int page);
    void CastSortChange(int sort);    // 0 last name, 1 last name & role, 2 role & last name
    void CostumeSortChange(int sort); // 0 last name, 1 appointment, 2 costume number
    void TeamChosen(const std::optional<QString>& team);
    void RoleChosen(const std::optional<QString>& role);
    void CategoryChosen(const std::optional<QString>& category);
    // Costume states: nothing for "All".
    void FittedChosen(std::optional<bool> fitted);
    void CheckedOutChosen(std::optional<bool> checkedOut);
    void ReturnedChosen(std::optional<bool> returned);

    // The ellipsis of "Last Name": the person chosen in the individual lookup into the cast row.
    void CopyFromNames();
    // The right button on the cast grid: the current member to the "Move to Event" event.
    void CopyToEvent();
    // The expand button of "Contact Information": the home and cell phones and the e-mail address
    // of the current row.
    void EditContact();
    void EditRolesButtonClick();
    void EditCategoriesClick();
    void EditEventsList();
    void EditMoveToList();
    void ShadeExit();
    void SendEMailClick();
    void PrintComboChange(int index);

    // The contact dialog shown modally (tests answer it): true on OK.
    std::function<bool(QDialog&)> ShowContact;
    // Hooks the tests replace: the lookups, the pick-list and history editors.
    members::RecordsWindowLinks Links = members::RecordsWindowLinks::Defaults();
    // The e-mail set-up window and the clipboard or preview of the e-mail and print runs.
    std::function<void(QWidget*)> OpenEMailSetup;
    qel::printing::PrintRunHooks EMailHooks;
    qel::report::ReportRun::PreviewHandler PreviewHandler;
    std::optional<qel::report::RunResult> LastRun;

    ui::HistoryComboBox* EventCombo = nullptr;
    ui::HistoryComboBox* MoveToCombo = nullptr;
    QTabWidget* Pages = nullptr;
    // "Cast".
    ui::EditableGrid* CastGrid = nullptr;
    widgets::RecordNavigator* Navigator = nullptr;
    QRadioButton* rbLastName = nullptr;
    QRadioButton* rbLastNameRole = nullptr;
    QRadioButton* rbRoleLastName = nullptr;
    QRadioButton* rbAllTeams = nullptr;
    QRadioButton* rbSpecificTeam = nullptr;
    QComboBox* TeamCombo = nullptr;
    QRadioButton* rbAllRoles = nullptr;
    QRadioButton* rbSpecificRole = nullptr;
    QComboBox* RoleCombo = nullptr;
    QRadioButton* rbAllCategories = nullptr;
    QRadioButton* rbSpecificCategory = nullptr;
    QComboBox* CategoryFilterCombo = nullptr;
    QPushButton* EditRolesButton = nullptr;
    QPushButton* EditCategoriesButton = nullptr;
    QPushButton* SendEMailButton = nullptr;
    QComboBox* PrintCombo = nullptr;
    QSpinBox* ShadeEdit = nullptr;
    // "Costumes".
    ui::EditableGrid* CostumeGrid = nullptr;
    QRadioButton* rbCostumeLastName = nullptr;
    QRadioButton* rbCostumeAppointment = nullptr;
    QRadioButton* rbCostumeNumber = nullptr;
    QButtonGroup* FittedGroup = nullptr;
    QButtonGroup* CheckedOutGroup = nullptr;
    QButtonGroup* ReturnedGroup = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How many characters the cast table keeps of `field`.
    int castWidth(const char* field) const;
    QWidget* buildCastPage();
    QWidget* buildCostumesPage();
    void applyFilter();
    void setOrder(const QString& indexName);
    void fillRoles();
    void fillCategories();
    void saveCategories(const QStringList& categories);
    // The three-way costume radios of a group: "All", yes, no.
    std::optional<bool> stateOf(QButtonGroup* group) const;

    qel::db::Table& cast_;
    CastConditions conditions_;
    QStringList categories_;
    QString targetEvent_;
};

} // namespace qel::modules
