/*
 * Runs the places scheduler, a four-page dialog over three tables of the shared data module:
 * places, reservations, and blackout times linked to a place by its ID. The constructor builds the
 * pages, binds boxes to fields through two FieldBinders and wires the signals. FormShow opens the
 * tables and fills the place lists; FormClose settles an unsaved reservation and then closes the
 * tables, clearing their filters and the blackouts' master link. Each page change sets the
 * program's active module and links the blackouts to the reservation's place on page 1 or to the
 * current place on page 2, and table notifications keep the unbound time and place boxes in step
 * with the current row.
 */
#include "modules/places/TSchedulePlacesForm.h"

#include "members/householdpages/RecordsWindowLinks.h"
#include "modules/places/PlacesPrintouts.h"
#include "modules/places/TChurchInfoForm.h"
#include "core/FileInFolder.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RecordRulesNotifier.h"
#include "core/settings/tChurchInfo.h"
#include "platform/db/Permissions.h"
#include "platform/ui/ButtonRow.h"
#include "widgets/PhoneBox.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/report/ReportRun.h"
#include "platform/text/ShortDate.h"
#include "platform/text/ShortTime.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/DropDownLists.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/OwnBoxes.h"
#include "platform/ui/FocusOnInsert.h"
#include "platform/ui/GridWidth.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/ListClick.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::db::Table;

namespace {

const QString PlaceField = QStringLiteral("Place");
// The key that ties a reservation and its blackouts to a place.
const QString PlacesId = QStringLiteral("Places ID Num");
const QString AttendantRequired = QStringLiteral("Attendant Required");
// Shown in the rental rate box when the chosen type carries no rate.
const QString NotApplicable = QStringLiteral("N/A");

// Works on a copy of the label's font and sets it back; it marks whether the attendant boxes or
// the key boxes apply.
void setBold(QLabel* label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

// A reservation is saved with its place only: one without a place yet is not kept.
bool hasPlace(const Table& reservation)
{
    // Trimmed first, so a place of only blanks counts as no place.
    return !reservation.value(PlaceField).toString().trimmed().isEmpty();
}

QString moneyText(const QVariant& raw)
{
    // A null rate shows as blank rather than zero; any other value is read as the raw integer of a
    // Currency.
    return raw.isNull() ? QString() : qel::db::Currency::fromRaw(raw.toLongLong()).toCurrencyText();
}

} // namespace

TSchedulePlacesForm::TSchedulePlacesForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    // The window opens on the list page, so the active module starts as the places list.
    Program().ActiveModule = amPlacesList;
    setObjectName(QStringLiteral("SchedulePlacesForm"));
    setWindowTitle(TSchedulePlacesForm::Caption);
    // Escape that closes the place or type list (both drop down by themselves) leaves the window open.
    qel::ui::GuardDropDownLists();
    // A click beside the place list that dropped down by itself lands in the box clicked.
    qel::ui::LandClicksBesideLists();
    // The person lookup and the history editor come from the default links; both are checked
    // before use, so an unset one does nothing.
    const RecordsWindowLinks links = RecordsWindowLinks::Defaults();
    FindIndividual = links.FindIndividual;
    EditHistory = links.EditHistory;
    // The church dialog is built on the stack over the global record and shown modally; its
    // constructor reloads the record from its file.
    EditChurchInfo = [this] {
        TChurchInfoForm info(Program().GlobalChurchInfo, this);
        qel::ui::showModal(info);
    };

    // PageChange treats any index past the first three as the print page, so the order of these
    // tabs matters.
    PlacesPages = new QTabWidget(this);
    PlacesPages->setObjectName(QStringLiteral("PlacesPages"));
    PlacesPages->addTab(buildListPage(), QStringLiteral("View reservations list"));
    PlacesPages->addTab(buildReservationPage(), QStringLiteral("Make reservations or view reservation details"));
    PlacesPages->addTab(buildPlacesPage(), QStringLiteral("Define places"));
    PlacesPages->addTab(buildPrintPage(), QStringLiteral("Print"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PlacesPages);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    const auto closeRow = qel::ui::closeAloneRow(QStringLiteral("CloseButton"), qel::ui::FocusedEnter::Presses);
    CloseButton = qel::ui::addHelpAndClose(*this, *bottom, {}, closeRow).close;
    layout->addLayout(bottom);

    // These boxes follow the current reservation row through the binder. Start time, end time and
    // place are not bound; they are shown by showInOwnBoxes and showReservationExtras and written
    // only by TimeTyped and ChoosePlace.
    reservation_ = std::make_unique<qel::ui::FieldBinder>(Reservations(), this);
    for (const auto& [edit, field] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {CapacityEdit, "Capacity"}, {RateEdit, "Rate"}, {AttendantEdit, "Attendant"},
             {AttendantPhoneEdit, "Attendant Phone"}, {KeyDepositEdit, "Key Deposit"},
             {CleaningDepositEdit, "Cleaning Deposit"}, {CleaningReturnedEdit, "Cleaning Deposit Returned"},
             {ContactNameEdit, "Contact Name"}, {ContactAddressEdit, "Contact Address"},
             {ContactCityEdit, "Contact City"}, {ContactStateEdit, "Contact State"}, {ContactZipEdit, "Contact Zip"},
             {ContactPhoneEdit, "Contact Phone"}, {ContactEMailEdit, "Contact E-Mail"}})
        reservation_->bind(edit, QString::fromLatin1(field));
    for (QLineEdit* phone : {AttendantPhoneEdit, ContactPhoneEdit})
        qel::widgets::KeepPhoneWhole(phone);
    reservation_->bind(ResTypeCombo, QStringLiteral("Reservation Type"), qel::ui::ComboValue::Text);
    reservation_->bind(GroupCombo, QStringLiteral("Group Name"), qel::ui::ComboValue::Text);
    reservation_->bind(ActivityCombo, QStringLiteral("Activity"), qel::ui::ComboValue::Text);
    reservation_->bind(TakenByCombo, QStringLiteral("Reservation Taken By"), qel::ui::ComboValue::Text);
    reservation_->bind(DateEdit, QStringLiteral("Date"));
    reservation_->bind(KeyPickUpEdit, QStringLiteral("Date Key Picked Up"));
    reservation_->bind(KeyReturnedEdit, QStringLiteral("Date Key Returned"));
    reservation_->bind(KeyRefundedCheck, QStringLiteral("Key Deposit Returned"));
    reservation_->bind(ResNotesEdit, QStringLiteral("Notes"));

    place_ = std::make_unique<qel::ui::FieldBinder>(Places(), this);
    for (const auto& [edit, field] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {PlaceEdit, "Place"}, {PlaceCapacityEdit, "Capacity"}, {PlaceKeyDepositEdit, "Key Deposit"},
             {PlaceCleaningDepositEdit, "Cleaning Deposit"}, {MemberRateEdit, "Member Use Rate"},
             {MemberRatePerEdit, "Member Use Rate Per"}, {CommunityRateEdit, "Community Use Rate"},
             {CommunityRatePerEdit, "Community Use Rate Per"}, {PlaceOvertimeEdit, "Overtime Charges"}})
        place_->bind(edit, QString::fromLatin1(field));
    for (const auto& [box, field] : std::initializer_list<std::pair<QCheckBox*, const char*>>{
             {OfficeApprovedCheck, "Office Approved Use"}, {ChurchActivityCheck, "Church Activity Use"},
             {MemberUseCheck, "Member Use"}, {CommunityUseCheck, "Community Use"}})
        place_->bind(box, QString::fromLatin1(field));
    place_->bind(PlaceNotesEdit, QStringLiteral("Notes"));
    qel::ui::showInOwnBoxes(Reservations(), *this,
                            {{QStringLiteral("Start Time"), StartTimeEdit}, {QStringLiteral("End Time"), EndTimeEdit},
                             {PlaceField, PlaceCombo}});
    // False shows item 0 of the access list and true shows item 1, so that list's items must stay
    // in that order.
    qel::ui::showInOwnBoxes(Places(), *this,
                            {{AttendantRequired, AccessCombo, [this](const QVariant& required) {
                                  return AccessCombo->itemText(required.toBool() ? 1 : 0);
                              }}});

    ReservationsGrid->setDataset(Reservations(), {QStringLiteral("Date"), QStringLiteral("Start Time"), QStringLiteral("End Time"),
                                                  QStringLiteral("Group Name"), PlaceField});
    // Widths in characters for the five columns given above, in the same order.
    for (const auto& [column, chars] : {std::pair{0, 12}, {1, 10}, {2, 10}, {3, 30}, {4, 30}})
        ReservationsGrid->setColumnWidthChars(column, chars);
    qel::ui::showEveryColumn(*ReservationsGrid);
    ResBlackoutsGrid->setDataset(Blackouts(), {QStringLiteral("Day"), QStringLiteral("Time Start"), QStringLiteral("Time End")});
    // The blackouts grid is editable: its Day column shows the day names and stores their codes,
    // and both time columns take times.
    BlackoutsGrid->setTable(Blackouts(), {QStringLiteral("Day"), QStringLiteral("Time Start"), QStringLiteral("Time End")});
    QList<qel::ui::EditableGrid::MappedChoice> days;
    for (const auto& [name, code] : qel::modules::DayNamesAndCodes())
        days.append({name, code});
    BlackoutsGrid->setMappedColumn(QStringLiteral("Day"), days, 7);
    BlackoutsGrid->setTimeColumn(QStringLiteral("Time Start"));
    BlackoutsGrid->setTimeColumn(QStringLiteral("Time End"));
    BlackoutsGrid->setColumnWidthChars(QStringLiteral("Day"), 14);
    BlackoutsGrid->setCaption(TSchedulePlacesForm::Caption);
    ResNav->setTable(&Reservations());
    PlacesNav->setTable(&Places());
    // Inserting a place puts the focus on its name box.
    qel::ui::focusOnInsert(Places(), PlaceEdit);
    BlackoutsNav->setTable(&Blackouts());

    // The group, activity and reserved-by histories live in the program folder.
    const QString historyFile = FileInFolder(Program().SystemDir, qel::ui::HistoryListsFileName);
    // Each combo keeps its history in its own section of the shared history file, with its own MRU
    // count.
    for (const auto& [box, section, mru] : {std::tuple{GroupCombo, "Place Reservations Group Name", 4},
                                            {ActivityCombo, "Place Reservations Activity Edit", 4},
                                            {TakenByCombo, "Place Reservations Reserved By Field", 0}}) {
        box->setHistoryFile(historyFile, QString::fromLatin1(section));
        box->setMruCount(mru);
        box->setHistoryEnabled(true);
    }

    Table& people = *Program().DM->tbIndivInfo;
    // Takes any master link off the individuals table and orders it and the family table by their
    // ID indexes, inside guarded.
    guarded([&people] {
        people.removeMasterLink();
        people.setIndexName(QStringLiteral("Indiv ID Num Order"));
        Program().DM->tbFamilyInfo->setIndexName(QStringLiteral("Family ID Num Order"));
    });
    wire();
    applyRights();
    PlacesPages->setCurrentIndex(pgList);
}

TSchedulePlacesForm::~TSchedulePlacesForm() = default;

// Each accessor dereferences the data module's table anew; these tables are shared with the rest
// of the program, which is why FormClose undoes the filters and links set here.
Table& TSchedulePlacesForm::Places() const { return *Program().DM->tbPlacesInfo; }
Table& TSchedulePlacesForm::Reservations() const { return *Program().DM->tbPlacesRes; }
Table& TSchedulePlacesForm::Blackouts() const { return *Program().DM->tbPlacesBlackouts; }

void TSchedulePlacesForm::wire()
{
    connect(PlacesPages, &QTabWidget::currentChanged, this, [this](int page) { guarded([=, this] { PageChange(page); }); });
    connect(ViewPlaceCombo, &QComboBox::activated, this, [this] { guarded([this] { ViewPlaceChosen(ViewPlaceCombo->currentText()); }); });
    connect(ViewAllButton, &QPushButton::clicked, this, [this] { guarded([this] { ViewAllReservations(); }); });
    connect(ReservationsGrid, &DatasetGrid::chosen, this, [this] { guarded([this] { ReservationsGridDblClick(); }); });
    // A different place is applied only when it differs from the stored one, so choosing the same
    // place again keeps the reservation's copied values and chosen type.
    connect(PlaceCombo, &QComboBox::activated, this, [this] {
        if (PlaceCombo->currentText() != Reservations().value(PlaceField).toString())
            guarded([this] { ChoosePlace(PlaceCombo->currentText()); });
    });
    connect(ResTypeCombo, &QComboBox::activated, this, [this] { ReservationTypeChange(); });
    connect(ChangeAttendantButton, &QPushButton::clicked, this, [this] { guarded([this] { ChangeAttendantRequirement(); }); });
    connect(ContactLookupButton, &QToolButton::clicked, this, [this] { guarded([this] { ContactLookup(); }); });
    connect(AttendantLookupButton, &QToolButton::clicked, this, [this] { guarded([this] { AttendantLookup(); }); });
    for (const auto& [edit, field] : {std::pair{StartTimeEdit, "Start Time"}, {EndTimeEdit, "End Time"}}) {
        // editingFinished also fires when the focus leaves an unchanged box; the modified check
        // skips that. The flag is cleared whether or not the time was taken, so leaving a refused
        // box again without typing brings no second prompt.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (!edit->isModified())
                return;
            const bool taken = TimeTyped(QString::fromLatin1(field), edit->text());
            edit->setModified(false);
            if (taken)
                showReservationExtras(); // the time as the office reads it
            else
                edit->setFocus();
        });
    }
    // A double-click in any of these three boxes opens its history maintenance through
    // eventFilter.
    for (QWidget* box : {GroupCombo->lineEdit(), ActivityCombo->lineEdit(), TakenByCombo->lineEdit()})
        box->installEventFilter(this);
    connect(&Reservations(), &Table::afterScroll, this, [this] { showReservationExtras(); });
    connect(&Reservations(), &Table::afterCancel, this, [this] { showReservationExtras(); });
    connect(&Reservations(), &Table::afterPost, this, [this] { showReservationExtras(); });
    // A save refused for another desk's change shows the stored times and place again.
    connect(&Reservations(), &Table::fieldChanged, this, [this] { showReservationExtras(); });
    // After a reservation scroll, the type list, attendant state and rates are rebuilt for the new
    // row; the focus goes to Close unless a row is being inserted, so keys typed next land in no
    // field.
    connect(&RuleRequests(), &RecordRulesNotifier::ReservationScrolled, this, [this] {
        SetUpAttendantRequiredItems();
        SetUpReservationTypeItems();
        showRates();
        if (Reservations().state() != qel::db::DatasetState::Insert)
            CloseButton->setFocus();
    });
    // The place lists follow the places defined on page 2.
    connect(&Places(), &Table::afterPost, this, [this] { fillPlaceLists(); });
    connect(&Places(), &Table::afterDelete, this, [this] { fillPlaceLists(); });
    connect(&RuleRequests(), &RecordRulesNotifier::ReservationInserted, this, [this] { ReservationInserted(); });
    // A place still being inserted is saved before its blackouts, so that they link to its key.
    BlackoutsGrid->installEventFilter(this);
    BlackoutsNav->setBeforeAction([this](RecordNavigator::Button) {
        return guarded([this] { Places().checkBrowseMode(); });
    });
    for (QRadioButton* kind : {rbFinishedForm, rbRequestForm, rbReservationList, rbPlaceList})
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                guarded([this] { PrintKindChanged(); });
        });
    connect(Column->Begin, &QPushButton::clicked, this, [this] { guarded([this] { BeginPrinting(); }); });
    connect(ChurchInfoButton, &QPushButton::clicked, this, [this] { EditChurchInfo(); });
}

bool TSchedulePlacesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == GroupCombo->lineEdit()) {
            UpdateHistory(GroupCombo, QStringLiteral("Group Reserving Place History List Maintenance"));
            // Returning true consumes the double-click, so the line edit does not also act on it.
            return true;
        }
        if (watched == ActivityCombo->lineEdit()) {
            UpdateHistory(ActivityCombo, QStringLiteral("Activity History List Maintenance"));
            return true;
        }
        if (watched == TakenByCombo->lineEdit()) {
            UpdateHistory(TakenByCombo, QStringLiteral("Reservation Accepted By History List Maintenance"));
            return true;
        }
    }
    // The focus event is not consumed; it is passed on after the pending place is saved.
    if (event->type() == QEvent::FocusIn && watched == BlackoutsGrid)
        guarded([this] { Places().checkBrowseMode(); });
    return ActivatedDialog::eventFilter(watched, event);
}

void TSchedulePlacesForm::applyRights()
{
    // Editing needs post rights on the Place field of both tables. Without either, the commands
    // are disabled, the navigators keep only the moving and refresh buttons, and the blackouts
    // grid takes no edits.
    mayEdit_ = qel::db::MayPost(connection_, QStringLiteral("PlacesReservations"), {PlaceField})
               && qel::db::MayPost(connection_, QStringLiteral("PlacesInfo"), {PlaceField});
    if (mayEdit_)
        return;
    for (QWidget* command : std::initializer_list<QWidget*>{ChangeAttendantButton, ContactLookupButton,
                                                             AttendantLookupButton, PlaceCombo, ResTypeCombo})
        command->setEnabled(false);
    for (RecordNavigator* nav : {ResNav, PlacesNav, BlackoutsNav})
        nav->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                RecordNavigator::nbLast, RecordNavigator::nbRefresh});
    BlackoutsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TSchedulePlacesForm::FormShow()
{
    // The tables must be open before the first row is read here and before showReservationExtras
    // runs below.
    guarded([this] {
        OpenPlacesDataFiles();
        Reservations().first();
    });
    // A load error is reported but the window still opens, with whatever the global record holds.
    if (const auto loaded = Program().GlobalChurchInfo.LoadChurchInfo(Program().SystemDir); !loaded.message.isEmpty())
        qel::ui::prompts().error(TSchedulePlacesForm::Caption, loaded.message);
    Column->Printer->ShowPrinter();
    fillPlaceLists();
    showReservationExtras();
    ViewPlaceCombo->setFocus();
}

void TSchedulePlacesForm::OpenPlacesDataFiles()
{
    Places().setIndexName(QStringLiteral("Places Order"));
    Places().open();
    Reservations().setIndexName(QStringLiteral("Date Order"));
    Reservations().open();
    Blackouts().setIndexName(QStringLiteral("Places ID Num Order"));
    // The blackouts are ordered by the place ID and linked to the current place through it, so
    // only that place's blackouts show.
    Blackouts().setMasterLink(Places(), PlacesId);
    Blackouts().open();
}

bool TSchedulePlacesForm::FormClose()
{
    Table& res = Reservations();
    // A reservation without a place is never kept.
    if (!qel::ui::SettleTypedRows(*this, {&res}, TSchedulePlacesForm::Caption, QStringLiteral("Save this reservation?"),
                                  res.isOpen() && hasPlace(res)))
        return false;
    Program().ActiveModule = amPlacesList;
    return guarded([this] {
        Places().checkBrowseMode();
        Blackouts().checkBrowseMode();
        // Blackouts are closed first, then reservations, then places; each filter is cleared so
        // other windows see every row.
        for (Table* table : {&Blackouts(), &Reservations(), &Places()}) {
            table->close();
            table->setFiltered(false);
        }
        Blackouts().removeMasterLink();
    });
}

void TSchedulePlacesForm::PageChange(int page)
{
    switch (page) {
    case pgList:
        Program().ActiveModule = amPlacesList;
        applyListFilter();
        break;
    case pgReservation:
        Program().ActiveModule = amPlacesReserve;
        // On the reservation page the blackouts follow the reservation's place ID, so its grid
        // shows the blackout times of the reserved place.
        Blackouts().setMasterLink(Reservations(), PlacesId);
        // With no reservations, only the navigator gets the focus and the place lookup is skipped.
        if (Reservations().isEmpty()) {
            ResNav->setFocus();
            break;
        }
        // Moves the places table to the reserved place, so the type list and rates below read that
        // place's flags and rates.
        Places().locate({PlaceField}, {Reservations().value(PlaceField)});
        SetUpReservationTypeItems();
        SetUpAttendantRequiredItems();
        showRates();
        CloseButton->setFocus();
        break;
    case pgPlaces:
        Program().ActiveModule = amPlacesDefine;
        // On the places page the blackouts follow the current place again, starting from the first
        // place.
        Blackouts().setMasterLink(Places(), PlacesId);
        Places().first();
        break;
    default: {
        Program().ActiveModule = amPlacesPrint;
        // The reservation is brought to browse state before its values are read for the label.
        Reservations().checkBrowseMode();
        const Table& res = Reservations();
        // For example: the short date, "7:00 PM - 9:30 PM", the group, the activity, then " in "
        // and the place; with no reservations the label is empty.
        CurrentReservationLabel->setText(
            res.isEmpty() ? QString()
                          : qel::text::shortDateText(res.value("Date").toDate()) + QStringLiteral(", ") + StartAndEndTimes()
                                + QStringLiteral(", ") + res.value("Group Name").toString() + QStringLiteral(", ")
                                + res.value("Activity").toString() + QStringLiteral(" in ") + res.value(PlaceField).toString());
        break;
    }
    }
}

// ---------------------------------------------------------------- page 0

void TSchedulePlacesForm::applyListFilter()
{
    Table& res = Reservations();
    // The filter uses today's date each time it is applied, so a window left open past midnight
    // gets the new day on the next change.
    const qel::db::Filter filter = qel::modules::ReservationListFilter(viewPlace_, range_, QDate::currentDate());
    res.setFilter(filter);
    // An empty filter turns filtering off instead of being applied.
    res.setFiltered(!filter.isEmpty());
    res.refresh();
}

void TSchedulePlacesForm::ViewPlaceChosen(const QString& place)
{
    viewPlace_ = place;
    applyListFilter();
    // After any change of criteria the list starts again from its first row.
    Reservations().first();
}

void TSchedulePlacesForm::ViewAllReservations()
{
    // The place box is emptied to match the cleared place criterion.
    ViewPlaceCombo->setCurrentIndex(-1);
    viewPlace_.clear();
    range_ = DateRange::Both;
    applyListFilter();
    Reservations().first();
}

void TSchedulePlacesForm::ViewDateRange(DateRange range)
{
    range_ = range;
    applyListFilter();
    Reservations().first();
}

void TSchedulePlacesForm::ReservationsGridDblClick()
{
    Program().ActiveModule = amPlacesReserve;
    // Changing the tab fires currentChanged, which runs PageChange for the reservation page.
    PlacesPages->setCurrentIndex(pgReservation);
}

// ---------------------------------------------------------------- page 1

void TSchedulePlacesForm::fillPlaceLists()
{
    QStringList names;
    guarded([&] {
        qel::db::Select select(connection_, QStringLiteral("PlacesInfo"));
        // The names are read with a direct query ordered by place, independent of the places
        // table's cursor.
        QSqlQuery rows = select.column(PlaceField).orderBy(PlaceField).exec();
        while (rows.next())
            names << rows.value(PlaceField).toString();
    });
    for (QComboBox* box : {ViewPlaceCombo, PlaceCombo, RoomCombo}) {
        // Signals are blocked while refilling; the old choice is kept when its name is still
        // listed, and the box goes blank when it is gone.
        const QSignalBlocker quiet(box);
        const QString current = box->currentText();
        box->clear();
        box->addItems(names);
        box->setCurrentIndex(box->findText(current));
    }
}

void TSchedulePlacesForm::editReservation()
{
    Table& res = Reservations();
    // Calls edit only when the row is not already being edited or inserted, so a pending insert is
    // not changed into an edit.
    if (!res.isEditing())
        res.edit();
}

void TSchedulePlacesForm::ChoosePlace(const QString& place)
{
    Table& places = Places();
    // A name not found among the places changes nothing.
    if (!places.locate({PlaceField}, {place}))
        return;
    Table& res = Reservations();
    // With no reservations at all, a new row is appended to take the place.
    if (res.isEmpty() && !res.isEditing())
        res.append();
    editReservation();
    res.setValue("Place", places.value("Place"));
    res.setValue("Places ID Num", places.value(PlacesId));
    res.setValue("Capacity", places.value("Capacity"));
    res.setValue("Attendant Required", places.value(AttendantRequired));
    res.setValue("Key Deposit", places.value("Key Deposit"));
    res.setValue("Cleaning Deposit", places.value("Cleaning Deposit"));
    res.setValue("Overtime Charges", places.value("Overtime Charges"));
    res.setValue("Notes", places.value("Notes"));
    // The type is cleared because the new place may not offer the old one.
    res.setValue("Reservation Type", QString());
    SetUpAttendantRequiredItems();
    SetUpReservationTypeItems();
    showRates();
    // Relinks the blackouts so they show the newly chosen place.
    Blackouts().setMasterLink(Reservations(), PlacesId);
    // The type comes next: its list drops down for the choice.
    ResTypeCombo->setFocus();
    qel::ui::DropDownOnceFocused(ResTypeCombo);
}

void TSchedulePlacesForm::SetUpReservationTypeItems()
{
    const Table& places = Places();
    // The flags are read only when the places row is the reservation's place; otherwise all four
    // stay false and the type list comes out empty.
    const bool onPlace = places.isOpen() && !places.isEmpty()
                         && places.value(PlaceField).toString() == Reservations().value(PlaceField).toString();
    qel::modules::PlaceUses uses;
    if (onPlace)
        uses = {places.value("Office Approved Use").toBool(), places.value("Church Activity Use").toBool(),
                places.value("Member Use").toBool(), places.value("Community Use").toBool()};
    {
        // Signals are blocked while refilling; the binder refresh afterwards shows the stored type
        // text again.
        const QSignalBlocker quiet(ResTypeCombo);
        ResTypeCombo->clear();
        ResTypeCombo->addItems(qel::modules::ReservationTypeItems(uses));
    }
    reservation_->refresh();
}

void TSchedulePlacesForm::ReservationTypeChange()
{
    showRates();
    if (Program().ActiveModule == amPlacesReserve)
        GroupCombo->setFocus();
}

void TSchedulePlacesForm::showRates()
{
    const Table& res = Reservations();
    const QString type = ResTypeCombo->currentText();
    const auto fields = qel::modules::RateFieldsOf(type);
    // For example, type "Church member" on its own place shows the place's Member Use Rate and
    // unit with the reservation's overtime; a ministry type shows "N/A", and an empty type shows
    // nothing.
    const bool onPlace = !Places().isEmpty() && Places().value(PlaceField).toString() == res.value(PlaceField).toString();
    if (fields && onPlace) {
        RentalRateEdit->setText(moneyText(Places().value(fields->rate)));
        RatePerEdit->setText(Places().value(fields->per).toString());
        OvertimeEdit->setText(res.value("Overtime Charges").toString());
    } else {
        RentalRateEdit->setText(type.isEmpty() ? QString() : NotApplicable);
        RatePerEdit->clear();
        OvertimeEdit->clear();
    }
}

void TSchedulePlacesForm::SetUpAttendantRequiredItems()
{
    const Table& res = Reservations();
    // With no row at all, no attendant is required.
    const bool attendant = !res.isEmpty() || res.isEditing() ? res.value(AttendantRequired).toBool() : false;
    AttendantRequiredLabel->setText(attendant ? QStringLiteral("Required") : QStringLiteral("Not required"));
    for (QLabel* label : {AttendantNameLabel, AttendantPhoneLabel})
        setBold(label, attendant);
    for (QLabel* label : {KeyDepositLabel, KeyPickUpLabel, KeyReturnedLabel})
        setBold(label, !attendant);
    for (QWidget* box : std::initializer_list<QWidget*>{AttendantEdit, AttendantPhoneEdit, AttendantLookupButton})
        box->setEnabled(attendant && mayEdit_);
    for (QWidget* box : std::initializer_list<QWidget*>{KeyPickUpEdit, KeyReturnedEdit, KeyDepositEdit, KeyRefundedCheck})
        box->setEnabled(!attendant);
}

void TSchedulePlacesForm::ChangeAttendantRequirement()
{
    Table& res = Reservations();
    if (res.isEmpty() && !res.isEditing())
        return;
    editReservation();
    // Toggles the requirement. Turning it on clears the key dates and the key-deposit-returned
    // flag; turning it off clears the attendant's name and phone.
    const bool attendant = !res.value(AttendantRequired).toBool();
    res.setValue(AttendantRequired, attendant);
    // What the new requirement leaves out goes: the attendant, or the key dates.
    if (attendant) {
        for (const char* field : {"Date Key Picked Up", "Date Key Returned"})
            res.setValue(field, QVariant());
        res.setValue("Key Deposit Returned", false);
    } else {
        for (const char* field : {"Attendant", "Attendant Phone"})
            res.setValue(field, QString());
    }
    SetUpAttendantRequiredItems();
}

QString TSchedulePlacesForm::StartAndEndTimes() const
{
    const Table& res = Reservations();
    return qel::modules::StartAndEndTimes(res.value("Start Time").toTime(), res.value("End Time").toTime());
}

bool TSchedulePlacesForm::TimeTyped(const QString& field, const QString& typed)
{
    const QString text = typed.trimmed();
    const auto time = qel::text::timeFromText(text);
    // Empty text clears the time to null; text that timeFromText cannot read is refused with a
    // prompt and stores nothing.
    if (!text.isEmpty() && !time) {
        qel::ui::prompts().refusal(TSchedulePlacesForm::Caption, QStringLiteral("'%1' is not a valid time.").arg(text));
        return false;
    }
    return guarded([&] {
        Table& res = Reservations();
        // With no row at all, a valid time is not stored anywhere.
        if (res.isEmpty() && !res.isEditing())
            return;
        editReservation();
        res.setValue(field, time ? QVariant(*time) : QVariant());
        showReservationExtras();
    });
}

void TSchedulePlacesForm::showReservationExtras()
{
    const Table& res = Reservations();
    const bool hasRow = res.isOpen() && (!res.isEmpty() || res.isEditing());
    for (const auto& [edit, field] : {std::pair{StartTimeEdit, "Start Time"}, {EndTimeEdit, "End Time"}}) {
        const QString shown = hasRow ? qel::text::shortTimeText(res.value(field).toTime()) : QString();
        // A box the user is still typing in is never overwritten; only unmodified boxes take the
        // stored time.
        if (edit->text() != shown && !edit->isModified())
            edit->setText(shown);
    }
    // With no row, only the time boxes are cleared; the place box and attendant state are left as
    // they were.
    if (!hasRow)
        return;
    {
        const QSignalBlocker quiet(PlaceCombo);
        // Set with signals blocked, so showing the stored place is not taken as a new choice.
        PlaceCombo->setCurrentIndex(PlaceCombo->findText(res.value(PlaceField).toString()));
    }
    SetUpAttendantRequiredItems();
}

void TSchedulePlacesForm::copyPerson(const IndividualLookupResult& chosen, bool contact)
{
    qel::db::Select select(connection_, QStringLiteral("Individuals"), QStringLiteral("i"));
    // A left join, so a person without a family still gives the name and e-mail; the family fields
    // then read as empty text.
    select.join(QStringLiteral("FamilyRecords"), QStringLiteral("f"), QStringLiteral("Family ID Num"),
                QStringLiteral("i.Family ID Num"), qel::db::Select::Join::Left)
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.EMail Address"))
        .column(QStringLiteral("f.resAddress1"))
        .column(QStringLiteral("f.resAddress2"))
        .column(QStringLiteral("f.resCity"))
        .column(QStringLiteral("f.resState"))
        .column(QStringLiteral("f.resZip"))
        .column(QStringLiteral("f.Home Phone"))
        .where(qel::db::Filter::where(QStringLiteral("i.Indiv ID Num"), qel::db::Op::Equal, chosen.IndivID));
    qel::db::Query row(connection_);
    row.setSelect(select);
    row.open();
    // An ID that matches no person changes nothing.
    if (row.isEmpty())
        return;
    const auto text = [&row](const char* field) { return row.value(QLatin1String(field)).toString().trimmed(); };
    const auto person = qel::modules::ContactOf(text("Goes By"), text("Last Name"), text("resAddress1"), text("resAddress2"),
                                                text("resCity"), text("resState"), text("resZip"), text("Home Phone"),
                                                text("EMail Address"));
    Table& res = Reservations();
    if (res.isEmpty() && !res.isEditing())
        return;
    editReservation();
    // A contact takes all seven fields; an attendant takes only the name and the family's home
    // phone.
    if (contact) {
        res.setValue("Contact Name", person.name);
        res.setValue("Contact Address", person.address);
        res.setValue("Contact City", person.city);
        res.setValue("Contact State", person.state);
        res.setValue("Contact Zip", person.zip);
        res.setValue("Contact Phone", person.phone);
        res.setValue("Contact E-Mail", person.email);
    } else {
        res.setValue("Attendant", person.name);
        res.setValue("Attendant Phone", person.phone);
    }
    // One without a place yet keeps the copy until it has one.
    if (hasPlace(res))
        res.post();
}

void TSchedulePlacesForm::ContactLookup()
{
    // With no lookup set, or when the lookup is cancelled, nothing happens.
    const auto chosen = FindIndividual ? FindIndividual() : std::nullopt;
    if (!chosen)
        return;
    copyPerson(*chosen, true);
    // The focus moves to the next box that applies: who took the reservation when an attendant is
    // required, else the key pick-up date.
    if (Reservations().value(AttendantRequired).toBool())
        TakenByCombo->setFocus();
    else
        KeyPickUpEdit->setFocus();
}

void TSchedulePlacesForm::AttendantLookup()
{
    const auto chosen = FindIndividual ? FindIndividual() : std::nullopt;
    if (!chosen)
        return;
    copyPerson(*chosen, false);
    ContactNameEdit->setFocus();
}

void TSchedulePlacesForm::UpdateHistory(qel::ui::HistoryComboBox* box, const QString& caption)
{
    if (!EditHistory)
        return;
    // nullopt means the editor was cancelled; a failed save of the new list is reported, but the
    // binder is refreshed anyway.
    if (const auto edited = EditHistory(caption, box->historyItems())) {
        if (!box->setHistoryItems(*edited))
            qel::ui::prompts().error(TSchedulePlacesForm::Caption, QStringLiteral("The history list could not be saved."));
        // Shows the field's stored text in the combo again after its list was replaced.
        reservation_->refresh();
    }
}

void TSchedulePlacesForm::ReservationInserted()
{
    {
        const QSignalBlocker quiet(PlaceCombo);
        PlaceCombo->setCurrentIndex(-1);
    }
    // A new row starts with blank place, room, group and time boxes, an empty type list (it has no
    // place yet) and cleared rates.
    RoomCombo->clear();
    GroupListCombo->clear();
    for (QLineEdit* edit : {StartTimeEdit, EndTimeEdit})
        edit->clear();
    SetUpReservationTypeItems();
    showRates();
    // After the navigator's own handling of the insert: the place list drops down for the choice.
    QTimer::singleShot(0, this, [this] {
        if (PlacesPages->currentIndex() == pgReservation && PlaceCombo->isVisible()) {
            PlaceCombo->setFocus();
            PlaceCombo->showPopup();
        }
    });
}

} // namespace qel::modules
