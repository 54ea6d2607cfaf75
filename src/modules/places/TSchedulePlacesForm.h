#pragma once

// "Schedule Places": the places (rooms and spaces) the church lets out, their weekly blackout
// times, and the reservations of them. Page 0 lists the reservations by place and date range,
// page 1 shows one reservation, page 2 defines the places and their blackouts, page 3 prints
// (the forms and lists of PlacesPrintouts).
//
// Setting up a reservation's controls never changes its stored values: the attendant and key
// boxes are enabled or disabled by its "Attendant Required"; values change only when the user
// changes the requirement or the place.

#include "platform/ui/ActivatedDialog.h"
#include "modules/places/PlacesRules.h"
#include "platform/report/ReportRun.h"

#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace qel::widgets {
class DatasetGrid;
class PrintColumn;
class RecordNavigator;
}
namespace qel::members {
struct IndividualLookupResult;
}

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db
namespace qel::ui {
class DateEdit;
class EditableGrid;
class FieldBinder;
class HistoryComboBox;
} // namespace qel::ui

namespace qel::modules {

class TSchedulePlacesForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TSchedulePlacesForm)

public:
    static inline const QString Caption = QStringLiteral("Schedule Places");
    enum Page { pgList, pgReservation, pgPlaces, pgPrint };
    enum PrintKind { pkFinishedForm, pkRequestForm, pkReservationList, pkPlaceList };

    explicit TSchedulePlacesForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TSchedulePlacesForm() override;

    // Replaceable by tests: the individual lookup, the history-list editor and the church
    // information dialog; the preview of a printout is the column's.
    std::function<std::optional<members::IndividualLookupResult>()> FindIndividual;
    std::function<std::optional<QStringList>(const QString& caption, const QStringList& entries)> EditHistory;
    std::function<void()> EditChurchInfo;

    void FormShow() override;
    bool FormClose() override;

    void OpenPlacesDataFiles();
    void PageChange(int page);

    // ---- page 0
    void ViewPlaceChosen(const QString& place);
    void ViewAllReservations();
    void ViewDateRange(qel::modules::DateRange range);
    void ReservationsGridDblClick();

    // ---- page 1
    // The user picked a place for the reservation: it takes the place's terms and notes.
    void ChoosePlace(const QString& place);
    void SetUpReservationTypeItems();
    void SetUpAttendantRequiredItems();
    void ReservationTypeChange();
    void ChangeAttendantRequirement();
    QString StartAndEndTimes() const;
    // A time typed into the start or end box; false (with a message) when it is no time.
    bool TimeTyped(const QString& field, const QString& typed);
    void ContactLookup();
    void AttendantLookup();
    void UpdateHistory(ui::HistoryComboBox* box, const QString& caption);
    void ReservationInserted();

    // ---- page 3
    void BeginPrinting();
    // What the printouts draw: the current reservation, the request form, the lists.
    void Print(qel::report::ReportCanvas& canvas, PrintKind kind);
    PrintKind ChosenPrintKind() const;
    void PrintKindChanged();

    qel::db::Table& Places() const;
    qel::db::Table& Reservations() const;
    qel::db::Table& Blackouts() const;

    QTabWidget* PlacesPages = nullptr;
    // page 0
    QComboBox* ViewPlaceCombo = nullptr;
    QPushButton* ViewAllButton = nullptr;
    QToolButton* DateRangeButton = nullptr;
    widgets::DatasetGrid* ReservationsGrid = nullptr;
    // page 1
    QComboBox* PlaceCombo = nullptr;
    QLineEdit* CapacityEdit = nullptr;
    QComboBox* ResTypeCombo = nullptr;
    QLineEdit* RentalRateEdit = nullptr;
    QLineEdit* RatePerEdit = nullptr;
    QLineEdit* OvertimeEdit = nullptr;
    QLineEdit* RateEdit = nullptr;
    ui::HistoryComboBox* GroupCombo = nullptr;
    ui::HistoryComboBox* ActivityCombo = nullptr;
    ui::DateEdit* DateEdit = nullptr;
    QLineEdit* StartTimeEdit = nullptr;
    QLineEdit* EndTimeEdit = nullptr;
    QLabel* AttendantRequiredLabel = nullptr;
    QPushButton* ChangeAttendantButton = nullptr;
    QLabel* AttendantNameLabel = nullptr;
    QLineEdit* AttendantEdit = nullptr;
    QToolButton* AttendantLookupButton = nullptr;
    QLabel* AttendantPhoneLabel = nullptr;
    QLineEdit* AttendantPhoneEdit = nullptr;
    QLabel* KeyDepositLabel = nullptr;
    QLineEdit* KeyDepositEdit = nullptr;
    QLabel* KeyPickUpLabel = nullptr;
    ui::DateEdit* KeyPickUpEdit = nullptr;
    QLabel* KeyReturnedLabel = nullptr;
    ui::DateEdit* KeyReturnedEdit = nullptr;
    QCheckBox* KeyRefundedCheck = nullptr;
    QLineEdit* CleaningDepositEdit = nullptr;
    QLineEdit* CleaningReturnedEdit = nullptr;
    QLineEdit* ContactNameEdit = nullptr;
    QToolButton* ContactLookupButton = nullptr;
    QLineEdit* ContactAddressEdit = nullptr;
    QLineEdit* ContactCityEdit = nullptr;
    QLineEdit* ContactStateEdit = nullptr;
    QLineEdit* ContactZipEdit = nullptr;
    QLineEdit* ContactPhoneEdit = nullptr;
    QLineEdit* ContactEMailEdit = nullptr;
    ui::HistoryComboBox* TakenByCombo = nullptr;
    QPlainTextEdit* ResNotesEdit = nullptr;
    widgets::DatasetGrid* ResBlackoutsGrid = nullptr;
    widgets::RecordNavigator* ResNav = nullptr;
    // page 2
    QLineEdit* PlaceEdit = nullptr;
    QLineEdit* PlaceCapacityEdit = nullptr;
    QComboBox* AccessCombo = nullptr;
    QLineEdit* PlaceKeyDepositEdit = nullptr;
    QLineEdit* PlaceCleaningDepositEdit = nullptr;
    QCheckBox* OfficeApprovedCheck = nullptr;
    QCheckBox* ChurchActivityCheck = nullptr;
    QCheckBox* MemberUseCheck = nullptr;
    QLineEdit* MemberRateEdit = nullptr;
    QLineEdit* MemberRatePerEdit = nullptr;
    QCheckBox* CommunityUseCheck = nullptr;
    QLineEdit* CommunityRateEdit = nullptr;
    QLineEdit* CommunityRatePerEdit = nullptr;
    QLineEdit* PlaceOvertimeEdit = nullptr;
    QPlainTextEdit* PlaceNotesEdit = nullptr;
    widgets::RecordNavigator* PlacesNav = nullptr;
    ui::EditableGrid* BlackoutsGrid = nullptr;
    widgets::RecordNavigator* BlackoutsNav = nullptr;
    // page 3
    QLabel* CurrentReservationLabel = nullptr;
    QRadioButton* rbFinishedForm = nullptr;
    QRadioButton* rbRequestForm = nullptr;
    QRadioButton* rbReservationList = nullptr;
    QRadioButton* rbPlaceList = nullptr;
    QComboBox* RoomCombo = nullptr;
    QComboBox* GroupListCombo = nullptr;
    ui::DateEdit* FromDateEdit = nullptr;
    ui::DateEdit* ToDateEdit = nullptr;
    // The printer, destination, status row, Abort and "&Begin printing".
    widgets::PrintColumn* Column = nullptr;
    QPushButton* ChurchInfoButton = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildListPage();
    QWidget* buildReservationPage();
    QWidget* buildPlacesPage();
    QWidget* buildPrintPage();
    void wire();
    void applyRights();
    void applyListFilter();
    void fillPlaceLists();
    void showReservationExtras();
    void showRates();
    void editReservation();
    void copyPerson(const members::IndividualLookupResult& chosen, bool contact);

    qel::db::Connection& connection_;
    std::unique_ptr<ui::FieldBinder> reservation_;
    std::unique_ptr<ui::FieldBinder> place_;
    QString viewPlace_;
    qel::modules::DateRange range_ = qel::modules::DateRange::Both;
    bool mayEdit_ = true;
};

} // namespace qel::modules
