#pragma once

// "Clerk Reports": the clerk's membership report for a period (who came in, who went out, the
// membership at both ends and the families that moved), printed in one of four forms to the
// printer, the screen or a PDF file; a second page completes the joining data of individuals in
// the window's own people table. The window sets no module code and leaves the shared tables as
// they are.

#include "modules/clerk/ClerkGathering.h"
#include "modules/clerk/ClerkReport.h"
#include "modules/clerk/tClerkPrintParms.h"
#include "platform/ui/ActivatedDialog.h"

#include <QFont>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
namespace qel::widgets {
class PrintColumn;
class RecordNavigator;
}

namespace qel::core {
class PickListStore;
}
namespace qel::db {
class Connection;
class Table;
} // namespace qel::db
namespace qel::ui {
class DateEdit;
class FieldBinder;
} // namespace qel::ui

namespace qel::modules {


class TClerkPrintControl : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TClerkPrintControl)

public:
    static inline const QString Caption = QStringLiteral("Clerk Reports");
    static constexpr int HelpContext = 700;
    static inline const QString NoSelection = QStringLiteral("No Selection");

    TClerkPrintControl(qel::db::Connection& connection, qel::core::PickListStore& pickLists, QWidget* parent = nullptr);
    ~TClerkPrintControl() override;

    // Opens the people of page 2, fills the boxes, reads the saved parameters; on first showing.
    void FormShow() override;
    // Saves a pending change of page 2 and closes its table; false keeps the window open.
    bool FormClose() override;

    void BeginPrintingButtonClick();
    void SaveParametersButtonClick();
    void OutputFormComboChange();
    void ChurchAffComboChange();
    void ReportAddressComboChange();
    void MembersListButtonClick();
    void FindIndividualsButtonClick();

    // The settings record and the window: both ways.
    void LoadClerkPrintParms();
    void ApplyParms(const tClerkPrintParms& parms);
    tClerkPrintParms ParmsFromWindow() const;

    // The choices of a run as the window holds them.
    ClerkReportChoices Choices() const;
    ClerkPeriod Period() const;
    // The report-address lines the box's item chose.
    const std::array<QString, 4>& ReportAddressLines() const { return reportAddress_; }

    // Hooks the tests replace: the individual lookup (the chosen "Indiv ID Num", nothing on
    // Cancel), the address-change log, the hot list, the preferences and the pick-list editor.
    std::function<std::optional<qint32>()> FindIndividual;
    std::function<void(QWidget*)> ViewAddressChanges;
    std::function<void(QWidget*)> ShowHotList;
    std::function<void(QWidget*, int page)> EditPreferences;
    std::function<void(QWidget*, int listNumber)> EditPickList;

    // What the last run gathered; how it went is the column's LastRun.
    std::optional<ClerkGathering> LastGathering;

    qel::db::Table& ClerkIndividuals() const { return *tbClerkIndiv_; }

    // Page "Clerk Print Control".
    QTabWidget* Pages = nullptr;
    QComboBox* OutputFormCombo = nullptr;
    QComboBox* ChurchAffCombo = nullptr;
    QLineEdit* ReportTitleEdit = nullptr;
    QComboBox* ReportAddressCombo = nullptr;
    QComboBox* MembersCombo = nullptr;
    QPushButton* MembersListButton = nullptr;
    QPushButton* HotListButton = nullptr;
    QCheckBox* cbInvertName = nullptr;
    QSpinBox* ShadeEdit = nullptr;
    QCheckBox* cbSummary = nullptr;
    QCheckBox* cbIncoming = nullptr;
    QCheckBox* cbOutgoing = nullptr;
    QCheckBox* cbAddressChange = nullptr;
    ui::DateEdit* StartDateEdit = nullptr;
    ui::DateEdit* EndDateEdit = nullptr;
    // The printer, destination, status row, Abort and Begin.
    widgets::PrintColumn* Column = nullptr;
    QRadioButton* rbScreen = nullptr;
    QRadioButton* rbPdf = nullptr;
    QLabel* PrintStatusPanel = nullptr;
    QPushButton* SaveParametersButton = nullptr;
    QPushButton* AddressChangesButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // Page "Update Names for Clerk Report".
    QWidget* UpdatePage = nullptr;
    QLineEdit* FirstNameEdit = nullptr;
    QLineEdit* LastNameEdit = nullptr;
    QComboBox* MethodCombo = nullptr;
    QLineEdit* SpecificsEdit = nullptr;
    ui::DateEdit* BaptismEdit = nullptr;
    ui::DateEdit* JoiningEdit = nullptr;
    widgets::RecordNavigator* Navigator = nullptr;
    QPushButton* FindIndividualsButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPrintPage();
    QWidget* buildUpdatePage();
    void fillMembersCombo();
    void fillReportAddressCombo();
    void fillAffiliationCombo();
    void enableReportBoxes();
    void runReport(const ClerkGathering& data, const ClerkReportChoices& choices);

    qel::db::Connection& connection_;
    qel::core::PickListStore& pickLists_;
    std::unique_ptr<qel::db::Table> tbClerkIndiv_;
    ui::FieldBinder* binder_ = nullptr;
    std::array<QString, 4> reportAddress_;
    // The saved choices as read or last saved: a save writes only what the window changed.
    tClerkPrintParms parms_;
};

} // namespace qel::modules
