// The pages of the places window and its print page's actions.

#include "modules/places/TSchedulePlacesForm.h"

#include "modules/places/PlacesPrintouts.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/settings/tChurchInfo.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "widgets/DatePicker.h"
#include "widgets/HistoryBox.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// One name for the column that PrintKindChanged selects, filters, orders by and reads back, so
// those four uses always agree.
const QString GroupNameField = QStringLiteral("Group Name");

// Makes a named line edit at least `chars` average characters wide: with chars 10 and an average
// width of 7 px the minimum is 70 px. Read-only boxes show values taken from the place; the rest
// are typed into.
QLineEdit* lineBox(QWidget* parent, const char* name, int chars, bool readOnly = false)
{
    QLineEdit* edit = qel::ui::namedEdit(parent, QString::fromLatin1(name));
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * chars);
    edit->setReadOnly(readOnly);
    return edit;
}

// A small tool button that shows "..." and sits beside a name box, as with the contact and
// attendant lookups.
QToolButton* ellipsis(QWidget* parent, const char* name)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(QStringLiteral("..."));
    return button;
}

// Packs the widgets into one margin-less horizontal row, left to right in list order, so a form
// row holding several boxes lines up with rows that hold one box.
QWidget* inRow(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return row;
}

// Shows the stored day codes of the blackouts as day names.
class DayNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the shown text changes: the stored value is read as a string and passed to
    // DayOfWeekName, and the locale is ignored.
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        return qel::modules::DayOfWeekName(value.toString());
    }
};

} // namespace

QWidget* TSchedulePlacesForm::buildListPage()
{
    auto* page = new QWidget;
    ViewPlaceCombo = named(new QComboBox(page), "ViewPlaceCombo");
    // The place filter is wide enough for about 32 characters.
    ViewPlaceCombo->setMinimumWidth(ViewPlaceCombo->fontMetrics().averageCharWidth() * 32);
    ViewAllButton = namedButton(page, QStringLiteral("ViewAllButton"),
                                QStringLiteral("View all reservations"), FocusedEnter::Presses);
    DateRangeButton = named(new QToolButton(page), "DateRangeButton");
    DateRangeButton->setText(QStringLiteral("Date range to view"));
    DateRangeButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(DateRangeButton);
    // One menu action for each of the three ranges; each lambda captures its range by value and
    // calls ViewDateRange inside guarded.
    for (const auto& [text, range] : {std::pair{"Current reservations only", qel::modules::DateRange::Current},
                                      {"Prior reservations only", qel::modules::DateRange::Prior},
                                      {"Both current and prior", qel::modules::DateRange::Both}})
        menu->addAction(QString::fromLatin1(text), this, [this, range] { guarded([=, this] { ViewDateRange(range); }); });
    // With InstantPopup, a click anywhere on the button opens this menu; the button has no action
    // of its own.
    DateRangeButton->setMenu(menu);
    ReservationsGrid = named(new DatasetGrid(page), "ReservationsGrid");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("View reservations for..."), page));
    top->addWidget(ViewPlaceCombo);
    top->addWidget(ViewAllButton);
    top->addWidget(DateRangeButton);
    top->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(ReservationsGrid);
    return page;
}

QWidget* TSchedulePlacesForm::buildReservationPage()
{
    auto* page = new QWidget;
    PlaceCombo = named(new QComboBox(page), "PlaceCombo");
    PlaceCombo->setMinimumWidth(PlaceCombo->fontMetrics().averageCharWidth() * 30);
    // Capacity, rental rate, "per" and overtime are read-only because they show the chosen place's
    // terms, while RateEdit, the rate actually charged, stays editable.
    CapacityEdit = lineBox(page, "CapacityEdit", 6, true);
    ResTypeCombo = named(new QComboBox(page), "ResTypeCombo");
    ResTypeCombo->setMinimumWidth(ResTypeCombo->fontMetrics().averageCharWidth() * 27);
    RentalRateEdit = lineBox(page, "RentalRateEdit", 10, true);
    RatePerEdit = lineBox(page, "RatePerEdit", 12, true);
    OvertimeEdit = lineBox(page, "OvertimeEdit", 16, true);
    RateEdit = lineBox(page, "RateEdit", 10);
    GroupCombo = HistoryBox(page, QStringLiteral("GroupCombo"), QStringLiteral("Place Reservations Group Name"), true);
    ActivityCombo = HistoryBox(page, QStringLiteral("ActivityCombo"), QStringLiteral("Place Reservations Activity Edit"), true);
    DateEdit = DatePicker(page, "DateEdit");
    // A reservation lies ahead: a two-digit year is one of the coming years.
    DateEdit->setCenturyStart(QDate::currentDate().year() - 20);
    StartTimeEdit = lineBox(page, "StartTimeEdit", 9);
    EndTimeEdit = lineBox(page, "EndTimeEdit", 9);
    // Both boxes show the expected format as a hint; TimeTyped checks what is typed into them and
    // gives a message when it is no time.
    for (QLineEdit* edit : {StartTimeEdit, EndTimeEdit})
        edit->setPlaceholderText(QStringLiteral("h:mm AM/PM"));
    // Created in the order the keyboard goes through them.
    TakenByCombo = HistoryBox(page, QStringLiteral("TakenByCombo"), QStringLiteral("Place Reservations Reserved By Field"), true, 0);
    AttendantRequiredLabel = named(new QLabel(page), "AttendantRequiredLabel");
    ChangeAttendantButton = namedButton(page, QStringLiteral("ChangeAttendantButton"),
                                        QStringLiteral("Change Attendant Requirement"), FocusedEnter::Presses);
    AttendantNameLabel = new QLabel(QStringLiteral("Attendant name"), page);
    AttendantEdit = lineBox(page, "AttendantEdit", 24);
    AttendantLookupButton = ellipsis(page, "AttendantLookupButton");
    AttendantPhoneLabel = new QLabel(QStringLiteral("Attendant phone"), page);
    AttendantPhoneEdit = lineBox(page, "AttendantPhoneEdit", 12);
    KeyDepositLabel = new QLabel(QStringLiteral("Key deposit"), page);
    KeyDepositEdit = lineBox(page, "KeyDepositEdit", 10);
    KeyPickUpLabel = new QLabel(QStringLiteral("Key pick up"), page);
    KeyPickUpEdit = DatePicker(page, "KeyPickUpEdit");
    KeyReturnedLabel = new QLabel(QStringLiteral("Key returned"), page);
    KeyReturnedEdit = DatePicker(page, "KeyReturnedEdit");
    KeyRefundedCheck = named(new QCheckBox(QStringLiteral("Key deposit refunded"), page), "KeyRefundedCheck");
    CleaningDepositEdit = lineBox(page, "CleaningDepositEdit", 10);
    CleaningReturnedEdit = lineBox(page, "CleaningReturnedEdit", 10);
    ContactNameEdit = lineBox(page, "ContactNameEdit", 24);
    ContactLookupButton = ellipsis(page, "ContactLookupButton");
    ContactAddressEdit = lineBox(page, "ContactAddressEdit", 24);
    ContactCityEdit = lineBox(page, "ContactCityEdit", 14);
    ContactStateEdit = lineBox(page, "ContactStateEdit", 4);
    ContactZipEdit = lineBox(page, "ContactZipEdit", 10);
    // State and zip get a CaseValidator set to upper case.
    for (QLineEdit* edit : {ContactStateEdit, ContactZipEdit})
        edit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, edit));
    ContactPhoneEdit = lineBox(page, "ContactPhoneEdit", 12);
    ContactEMailEdit = lineBox(page, "ContactEMailEdit", 24);
    ResNotesEdit = named(new QPlainTextEdit(page), "ResNotesEdit");
    ResBlackoutsGrid = named(new DatasetGrid(page), "ResBlackoutsGrid");
    // Column 0 of this grid is shown through DayNameDelegate, so the day code must stay the first
    // column of the blackouts it shows.
    ResBlackoutsGrid->setItemDelegateForColumn(0, new DayNameDelegate(ResBlackoutsGrid));
    ResNav = named(new RecordNavigator(page), "ResNav");

    // The left column holds what is reserved and when: place, type, rates, group, activity, date
    // and times.
    auto* what = new QFormLayout;
    what->addRow(QStringLiteral("&Place"), inRow(page, {PlaceCombo, new QLabel(QStringLiteral("Capacity"), page), CapacityEdit}));
    what->addRow(QStringLiteral("Reservation &type"), ResTypeCombo);
    what->addRow(QStringLiteral("Rental rate"), inRow(page, {RentalRateEdit, new QLabel(QStringLiteral("per"), page), RatePerEdit}));
    what->addRow(QStringLiteral("Overtime"), OvertimeEdit);
    what->addRow(QStringLiteral("Rate charged"), RateEdit);
    what->addRow(QStringLiteral("&Group"), GroupCombo);
    what->addRow(QStringLiteral("Acti&vity"), ActivityCombo);
    what->addRow(QStringLiteral("&Date"), DateEdit);
    // Alt+S goes to the start time, and a message about it names it so.
    auto* startCaption = new QLabel(QStringLiteral("&Start time"), page);
    startCaption->setBuddy(StartTimeEdit);
    what->addRow(startCaption, inRow(page, {StartTimeEdit, new QLabel(QStringLiteral("End time"), page), EndTimeEdit}));
    what->addRow(QStringLiteral("Accepted by"), TakenByCombo);

    // Each label goes in column 0 and its box in column 1 of the same row, and row advances only
    // after the box; a new line must keep that pair order, or the labels and boxes below it would
    // fall out of step.
    auto* who = new QGridLayout;
    int row = 0;
    who->addWidget(new QLabel(QStringLiteral("Attendant"), page), row, 0);
    // The label shows the reservation's attendant requirement, and the button beside it is the way
    // to change it.
    who->addWidget(inRow(page, {AttendantRequiredLabel, ChangeAttendantButton}), row++, 1);
    who->addWidget(AttendantNameLabel, row, 0);
    who->addWidget(inRow(page, {AttendantEdit, AttendantLookupButton}), row++, 1);
    who->addWidget(AttendantPhoneLabel, row, 0);
    who->addWidget(AttendantPhoneEdit, row++, 1);
    who->addWidget(KeyDepositLabel, row, 0);
    who->addWidget(inRow(page, {KeyDepositEdit, KeyRefundedCheck}), row++, 1);
    who->addWidget(KeyPickUpLabel, row, 0);
    who->addWidget(KeyPickUpEdit, row++, 1);
    who->addWidget(KeyReturnedLabel, row, 0);
    who->addWidget(KeyReturnedEdit, row++, 1);
    who->addWidget(new QLabel(QStringLiteral("Cleaning deposit"), page), row, 0);
    who->addWidget(inRow(page, {CleaningDepositEdit, new QLabel(QStringLiteral("returned"), page), CleaningReturnedEdit}), row++, 1);
    who->addWidget(new QLabel(QStringLiteral("Contact name"), page), row, 0);
    who->addWidget(inRow(page, {ContactNameEdit, ContactLookupButton}), row++, 1);
    who->addWidget(new QLabel(QStringLiteral("Address"), page), row, 0);
    who->addWidget(ContactAddressEdit, row++, 1);
    who->addWidget(new QLabel(QStringLiteral("City, state, zip"), page), row, 0);
    who->addWidget(inRow(page, {ContactCityEdit, ContactStateEdit, ContactZipEdit}), row++, 1);
    who->addWidget(new QLabel(QStringLiteral("Phone"), page), row, 0);
    who->addWidget(ContactPhoneEdit, row++, 1);
    who->addWidget(new QLabel(QStringLiteral("E-mail"), page), row, 0);
    who->addWidget(ContactEMailEdit, row++, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(what);
    columns->addLayout(who);
    auto* lower = new QHBoxLayout;
    auto* notes = new QVBoxLayout;
    notes->addWidget(new QLabel(QStringLiteral("Notes"), page));
    notes->addWidget(ResNotesEdit);
    auto* blackouts = new QVBoxLayout;
    blackouts->addWidget(new QLabel(QStringLiteral("Blackout times of this place"), page));
    blackouts->addWidget(ResBlackoutsGrid);
    // Stretch factors 2 and 1 give the notes two thirds of the lower width and the blackouts one
    // third.
    lower->addLayout(notes, 2);
    lower->addLayout(blackouts, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ResNav);
    layout->addLayout(columns);
    layout->addLayout(lower);
    return page;
}

QWidget* TSchedulePlacesForm::buildPlacesPage()
{
    auto* page = new QWidget;
    PlaceEdit = lineBox(page, "PlaceEdit", 30);
    PlaceCapacityEdit = lineBox(page, "PlaceCapacityEdit", 6);
    AccessCombo = named(new QComboBox(page), "AccessCombo");
    // Index 0 stands for false and index 1 for true in "Attendant Required"; the handler below and
    // showAccess both rely on this order.
    AccessCombo->addItems({QStringLiteral("Key checkout permitted"), QStringLiteral("Attendant Required")});
    PlaceKeyDepositEdit = lineBox(page, "PlaceKeyDepositEdit", 10);
    PlaceCleaningDepositEdit = lineBox(page, "PlaceCleaningDepositEdit", 10);
    OfficeApprovedCheck = named(new QCheckBox(QStringLiteral("Church office approved only"), page), "OfficeApprovedCheck");
    ChurchActivityCheck = named(new QCheckBox(QStringLiteral("Church ministry/activity"), page), "ChurchActivityCheck");
    MemberUseCheck = named(new QCheckBox(QStringLiteral("Church member"), page), "MemberUseCheck");
    MemberRateEdit = lineBox(page, "MemberRateEdit", 10);
    MemberRatePerEdit = lineBox(page, "MemberRatePerEdit", 12);
    CommunityUseCheck = named(new QCheckBox(QStringLiteral("Community"), page), "CommunityUseCheck");
    CommunityRateEdit = lineBox(page, "CommunityRateEdit", 10);
    CommunityRatePerEdit = lineBox(page, "CommunityRatePerEdit", 12);
    PlaceOvertimeEdit = lineBox(page, "PlaceOvertimeEdit", 16);
    PlaceNotesEdit = named(new QPlainTextEdit(page), "PlaceNotesEdit");
    PlacesNav = named(new RecordNavigator(page), "PlacesNav");
    BlackoutsGrid = named(new qel::ui::EditableGrid(page), "BlackoutsGrid");
    BlackoutsNav = named(new RecordNavigator(page), "BlackoutsNav");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Place"), PlaceEdit);
    form->addRow(QStringLiteral("Capacity"), PlaceCapacityEdit);
    form->addRow(QStringLiteral("Access"), AccessCombo);
    form->addRow(QStringLiteral("Key deposit"), PlaceKeyDepositEdit);
    form->addRow(QStringLiteral("Cleaning deposit"), PlaceCleaningDepositEdit);
    form->addRow(QStringLiteral("Use"), OfficeApprovedCheck);
    form->addRow(QString(), ChurchActivityCheck);
    form->addRow(QString(), inRow(page, {MemberUseCheck, MemberRateEdit, new QLabel(QStringLiteral("per"), page), MemberRatePerEdit}));
    form->addRow(QString(), inRow(page, {CommunityUseCheck, CommunityRateEdit, new QLabel(QStringLiteral("per"), page),
                                         CommunityRatePerEdit}));
    form->addRow(QStringLiteral("Overtime charges"), PlaceOvertimeEdit);
    form->addRow(QStringLiteral("Notes"), PlaceNotesEdit);
    auto* left = new QVBoxLayout;
    left->addWidget(PlacesNav);
    left->addLayout(form);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Blackout times"), page));
    right->addWidget(BlackoutsNav);
    right->addWidget(BlackoutsGrid);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    // "Access": the place's "Attendant Required", picked by name.
    connect(AccessCombo, &QComboBox::activated, this, [this](int index) {
        // activated fires only when the user picks an entry, not when showAccess sets the index,
        // so redisplaying a place never writes it back.
        guarded([this, index] {
            qel::db::Table& places = Places();
            // With no place and no insert in progress there is no record to write to, so the
            // choice is dropped.
            if (places.isEmpty() && !places.isEditing())
                return;
            // The current place goes into edit mode only when it is not already being edited or
            // inserted, so a pending insert is kept.
            if (!places.isEditing())
                places.edit();
            places.setValue("Attendant Required", index == 1);
        });
    });
    // Shows -1 (blank) while the places table is closed or empty with no insert in progress;
    // otherwise it shows 1 when "Attendant Required" is true and 0 when false.
    const auto showAccess = [this] {
        // Signals of the combo are blocked while its index is set, so the redisplay causes no
        // further handling.
        const QSignalBlocker quiet(AccessCombo);
        AccessCombo->setCurrentIndex(Places().isOpen() && (!Places().isEmpty() || Places().isEditing())
                                         ? (Places().value("Attendant Required").toBool() ? 1 : 0)
                                         : -1);
    };
    // The box is redrawn after moving to another place, after a cancel restores its stored value
    // and after an insert gives the new record its starting value.
    for (auto signal : {&qel::db::Dataset::afterScroll, &qel::db::Dataset::afterCancel, &qel::db::Dataset::afterInsert})
        connect(&Places(), signal, this, showAccess);
    // Any field change redraws the box, including the change the box itself just wrote.
    connect(&Places(), &qel::db::Dataset::fieldChanged, this, showAccess);
    return page;
}

QWidget* TSchedulePlacesForm::buildPrintPage()
{
    auto* page = new QWidget;
    CurrentReservationLabel = named(new QLabel(page), "CurrentReservationLabel");
    rbFinishedForm = named(new QRadioButton(QStringLiteral("Finished reservation form"), page), "rbFinishedForm");
    rbRequestForm = named(new QRadioButton(QStringLiteral("Reservation request form"), page), "rbRequestForm");
    rbReservationList = named(new QRadioButton(QStringLiteral("List of reservations"), page), "rbReservationList");
    rbPlaceList = named(new QRadioButton(QStringLiteral("List of places"), page), "rbPlaceList");
    // The finished form is checked at the start, which matches the fallback of ChosenPrintKind.
    rbFinishedForm->setChecked(true);
    RoomCombo = named(new QComboBox(page), "RoomCombo");
    GroupListCombo = named(new QComboBox(page), "GroupListCombo");
    FromDateEdit = DatePicker(page, "FromDateEdit");
    ToDateEdit = DatePicker(page, "ToDateEdit");
    // The column's begin button reads "&Begin printing", and fonts is false for this page.
    Column = new PrintColumn(page, {.beginCaption = QStringLiteral("&Begin printing"), .fonts = false});
    ChurchInfoButton = namedButton(page, QStringLiteral("ChurchInfoButton"),
                                   QStringLiteral("Update church information"), FocusedEnter::Presses);

    auto* kinds = new QGroupBox(QStringLiteral("Form"), page);
    auto* kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->addWidget(CurrentReservationLabel);
    for (QRadioButton* kind : {rbFinishedForm, rbRequestForm, rbReservationList, rbPlaceList})
        kindsLayout->addWidget(kind);
    auto* criteria = new QGroupBox(QStringLiteral("List criteria"), page);
    auto* criteriaLayout = new QFormLayout(criteria);
    criteriaLayout->addRow(QStringLiteral("Room"), RoomCombo);
    criteriaLayout->addRow(QStringLiteral("Group"), GroupListCombo);
    criteriaLayout->addRow(QStringLiteral("From"), FromDateEdit);
    criteriaLayout->addRow(QStringLiteral("To"), ToDateEdit);
    auto* layout = new QVBoxLayout(page);
    // The column builds the page's layout around the two group boxes and the church information
    // button.
    layout->addLayout(Column->MakeLayout({kinds, criteria}, {ChurchInfoButton}));
    // The list criteria start disabled because the starting kind is the finished form;
    // PrintKindChanged enables them only for the list of reservations.
    for (QWidget* box : std::initializer_list<QWidget*>{RoomCombo, GroupListCombo, FromDateEdit, ToDateEdit})
        box->setEnabled(false);
    return page;
}

TSchedulePlacesForm::PrintKind TSchedulePlacesForm::ChosenPrintKind() const
{
    // Buttons are checked in this order, and when none is checked the finished form is chosen.
    if (rbRequestForm->isChecked())
        return pkRequestForm;
    if (rbReservationList->isChecked())
        return pkReservationList;
    if (rbPlaceList->isChecked())
        return pkPlaceList;
    return pkFinishedForm;
}

void TSchedulePlacesForm::PrintKindChanged()
{
    const bool list = ChosenPrintKind() == pkReservationList;
    for (QWidget* box : std::initializer_list<QWidget*>{RoomCombo, GroupListCombo, FromDateEdit, ToDateEdit})
        box->setEnabled(list);
    // The lists are read only while RoomCombo is empty; once it holds entries, later switches to
    // the list keep what was read then.
    if (!list || RoomCombo->count() > 0)
        return;
    // Read apart from the window's cursors: the reservation shown above stays the one printed.
    fillPlaceLists();
    GroupListCombo->clear();
    // Distinct, non-empty group names in name order: rows "Choir", "Choir", "" and "Youth" give
    // "Choir" and "Youth".
    qel::db::Select select(connection_, QStringLiteral("PlacesReservations"));
    QSqlQuery groups = select.distinct()
                           .column(GroupNameField)
                           .where(qel::db::Filter::where(GroupNameField, qel::db::Op::IsNotEmpty))
                           .orderBy(GroupNameField)
                           .exec();
    while (groups.next())
        GroupListCombo->addItem(groups.value(GroupNameField).toString());
    // Both lists start with no entry chosen, so their currentText is empty until the user picks
    // one.
    for (QComboBox* box : {RoomCombo, GroupListCombo})
        box->setCurrentIndex(-1);
}

void TSchedulePlacesForm::BeginPrinting()
{
    // The active module is set before any check, so it stays set even when printing stops with a
    // message.
    Program().ActiveModule = amPlacesPrint;
    const PrintKind kind = ChosenPrintKind();
    // Reservations are brought to browse mode before the emptiness check here and before Print
    // reads the current record's ID.
    Reservations().checkBrowseMode();
    // Only the finished form needs a stored reservation; the request form and the lists do not
    // read the current record.
    if (kind == pkFinishedForm && Reservations().isEmpty()) {
        qel::ui::prompts().information(TSchedulePlacesForm::Caption, QStringLiteral("There is no reservation to print."));
        return;
    }
    if (kind == pkReservationList) {
        // Counted first, so that an empty selection gives its message and no preview.
        qel::report::ReportCanvas probe;
        // The probe canvas is thrown away: if there are matches, the list is drawn a second time
        // onto the real canvas through Print, using the criteria read again at that time.
        if (!qel::modules::PrintListOfReservations(probe, connection_, Program().GlobalChurchInfo, RoomCombo->currentText(),
                                                   GroupListCombo->currentText(), FromDateEdit->date(), ToDateEdit->date())) {
            qel::ui::prompts().information(TSchedulePlacesForm::Caption, QStringLiteral("No reservations matched your list criteria."));
            return;
        }
    }
    // kind is captured by value, so the run draws the kind chosen at the click even if the radio
    // buttons change before drawing; the list criteria, by contrast, are read from the combos and
    // dates when Print runs.
    Column->Run({.caption = TSchedulePlacesForm::Caption, .title = QStringLiteral("Reservations Preview"), .fileTitle = QStringLiteral("Reservations")},
                [this, kind](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { Print(canvas, kind); });
}

void TSchedulePlacesForm::Print(qel::report::ReportCanvas& canvas, PrintKind kind)
{
    switch (kind) {
    case pkFinishedForm:
        // The finished form is found by the current reservation's "Places Res ID Num".
        qel::modules::PrintFinishedForm(canvas, connection_, Program().GlobalChurchInfo,
                                        Reservations().value("Places Res ID Num").toInt());
        break;
    // The request form takes only the church information and no connection.
    case pkRequestForm: qel::modules::PrintRequestForm(canvas, Program().GlobalChurchInfo); break;
    case pkReservationList:
        qel::modules::PrintListOfReservations(canvas, connection_, Program().GlobalChurchInfo, RoomCombo->currentText(),
                                              GroupListCombo->currentText(), FromDateEdit->date(), ToDateEdit->date());
        break;
    // The list of places takes the connection and the church information, and no criteria from
    // this page.
    case pkPlaceList: qel::modules::PrintListOfPlaces(canvas, connection_, Program().GlobalChurchInfo); break;
    }
}

} // namespace qel::modules
