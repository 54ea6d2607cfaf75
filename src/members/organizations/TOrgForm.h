#pragma once

// "Organizations": the file of outside organizations (other churches, agencies, suppliers) on
// the data module's shared table, with their comments, and its printouts: mailing labels,
// postcards, envelopes, the full-information list and the mail-merge file.

#include "members/organizations/OrgOutputs.h"
#include "members/organizations/OrgSelection.h"
#include "widgets/DestinationGroup.h"

#include <QDialog>
#include <QFont>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace qel::widgets {
class PrintColumn;
class RecordNavigator;
}
namespace qel::db {
class Connection;
class Table;
}
namespace qel::ui {
class DateEdit;
class FieldBinder;
} // namespace qel::ui

namespace qel::members {

class TOrgForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Organizations");
    // The items of the output-form list, in its order.
    enum class OutputForm {
        Labels2Up,
        Labels3Up,
        LabelsDot,
        AddressPostcards,
        ResponsePostcards,
        Envelopes,
        FullInformation,
        MailMerge
    };
    using Destination = widgets::DestinationGroup::Choice;

    TOrgForm(qel::db::Connection& connection, qel::db::Table& organizations, QWidget* parent = nullptr);
    ~TOrgForm() override;

    // The set-up when the window opens (once).
    void FormActivate();

    // Entry tab.
    void FindOrgButtonClick();
    void FindContactButtonClick();

    // Print tab.
    OrgCriteria Criteria() const;
    void ClearAllButtonClick();
    void OutputFormComboChange();
    void ReturnAddComboChange();
    void PrintButtonClick();
    // Shown when a criterion is touched while "Print all organizations" is ticked; true when it was.
    bool ShowPrintAllMessage();

    Destination ChosenDestination() const;
    void SetDestination(Destination destination);
    const QFont& PrintFont() const;

    QTabWidget* Pages = nullptr;
    // Print tab controls.
    QCheckBox* cbPrintAll = nullptr;
    QLineEdit* CityEdit = nullptr;
    QLineEdit* StateEdit = nullptr;
    QLineEdit* ZipEdit = nullptr;
    QComboBox* OrgTypeCombo = nullptr;
    QComboBox* MemStatCombo = nullptr;
    QComboBox* GetNewsCombo = nullptr;
    QComboBox* IncInDirCombo = nullptr;
    qel::ui::DateEdit* EntryFromEdit = nullptr;
    qel::ui::DateEdit* EntryToEdit = nullptr;
    qel::ui::DateEdit* RenewalFromEdit = nullptr;
    qel::ui::DateEdit* RenewalToEdit = nullptr;
    QComboBox* OutputFormCombo = nullptr;
    QComboBox* SortCombo = nullptr;
    QComboBox* ReturnAddCombo = nullptr;
    QRadioButton* rbPrinter = nullptr;
    QRadioButton* rbScreen = nullptr;
    QRadioButton* rbPdf = nullptr;
    QRadioButton* rbDisk = nullptr;
    QCheckBox* cbTopOfFile = nullptr;
    QPushButton* PrintButton = nullptr;
    QLabel* PrintStatusPanel = nullptr;
    // The printer, destination, status row, Abort and Begin ("PrintButton").
    widgets::PrintColumn* Column = nullptr;

    // Closing saves what was typed into the current organization; a refused save keeps the
    // window open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEntryPage();
    QWidget* buildCommentsPage();
    QWidget* buildPrintPage();
    void FindOrganization(bool contacts);
    void ShowPrinted(int printed, int total);
    // The report of one output form on the rows from `start`; false when nothing was delivered.
    void RunReport(OutputForm form, const std::vector<OrgRow>& rows);
    void DoMailMerge(const std::vector<OrgRow>& rows);

    qel::db::Connection& connection_;
    qel::db::Table& organizations_;
    qel::ui::FieldBinder* binder_ = nullptr;
    std::vector<QWidget*> criteria_;
    bool activated_ = false;
};

} // namespace qel::members
