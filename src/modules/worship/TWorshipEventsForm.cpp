/*
 * Sets up the worship planner window. The constructor installs default hooks for lookups and
 * dialogs, builds the pages, binds the events, groups, praise and element tables to grids,
 * navigators and edit boxes, and wires the signals. The four data-module tables are opened on show
 * and closed on close, after a blank element is dropped and unsaved rows are settled. Switching to
 * the elements page first posts a pending event edit.
 */
#include "modules/worship/TWorshipEventsForm.h"

#include "core/schema/CommonNames.h"
#include "members/householdpages/RecordsWindowLinks.h"
#include "modules/worship/ElementLists.h"
#include "modules/worship/TGetGroupsForm.h"
#include "modules/worship/WorshipPrintPage.h"
#include "modules/worship/WorshipTimes.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/data/TDM.h"
#include "members/household/TQuickNameEntryForm.h"
#include "platform/db/CurrentRowText.h"
#include "widgets/RecordNavigator.h"
#include "members/lookup/NameLookups.h"
#include "widgets/DatasetGrid.h"
#include "widgets/PhoneBox.h"
#include "widgets/RecordViewForm.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/TabRound.h"
#include "platform/ui/TypedRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::core::schema::HomePhoneField;
using qel::core::schema::WorkPhoneField;
using qel::db::Table;

namespace {

// The most entries each history combo (event names and locations) keeps.
constexpr int HistoryEntries = 12;
// The recently-used count; only the event name box is given one.
constexpr int RecentNames = 4;

// The person the lookup chose, as the planner copies people: "Goes By" and "Last Name", the
// person's work phone and the household's home phone (empty when the household is gone).
std::optional<WorshipParticipant> participantOf(qel::db::Connection& connection, qint32 indivId)
{
    qel::db::Select select(connection, QStringLiteral("Individuals"), QStringLiteral("i"));
    select.join(QStringLiteral("FamilyRecords"), QStringLiteral("f"), QStringLiteral("Family ID Num"),
                QStringLiteral("i.Family ID Num"), qel::db::Select::Join::Left)
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.Work Phone"))
        .column(QStringLiteral("f.Home Phone"))
        .where(qel::db::Filter::where(QStringLiteral("i.Indiv ID Num"), qel::db::Op::Equal, indivId));
    qel::db::Query row(connection);
    row.setSelect(select);
    row.open();
    // No individual with this ID gives nothing, which LookupPerson passes on just as it does a
    // cancelled lookup.
    if (row.isEmpty())
        return std::nullopt;
    // The name is Goes By and Last Name, each trimmed, joined by one space: " Jo " and "Smith"
    // give "Jo Smith", and an empty Goes By leaves a leading space.
    return WorshipParticipant{row.value(QStringLiteral("Goes By")).toString().trimmed() + QLatin1Char(' ')
                                  + row.value(QStringLiteral("Last Name")).toString().trimmed(),
                              row.value(HomePhoneField).toString().trimmed(), row.value(WorkPhoneField).toString().trimmed()};
}

} // namespace

// Program().DM must be set before any of these accessors is called, because each one dereferences
// its table pointer without a check.
Table& TWorshipEventsForm::events() { return *Program().DM->tbEvents; }
Table& TWorshipEventsForm::elements() { return *Program().DM->tbElements; }
Table& TWorshipEventsForm::groups() { return *Program().DM->tbGroups; }
Table& TWorshipEventsForm::praise() { return *Program().DM->tbPraise; }

// Puts the table into edit state unless it already is in it, so callers can call this before every
// field write.
void TWorshipEventsForm::ensureEditing(Table& table)
{
    if (!table.isEditing())
        table.edit();
}

TWorshipEventsForm::TWorshipEventsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("WorshipEventsForm"));
    setWindowTitle(TWorshipEventsForm::Caption);
    // A service is typed down each column of an element's boxes.
    qel::ui::keepTabRoundsInScreenOrder();
    // The person lookup gives nothing on Cancel or when the chosen individual is no longer found;
    // otherwise it gives the name and phones from participantOf.
    LookupPerson = [this]() -> std::optional<WorshipParticipant> {
        const auto chosen = ChooseIndividualInLookup();
        return chosen ? participantOf(connection_, chosen->IndivID) : std::nullopt;
    };
    ChooseGroup = [this] {
        TGetGroupsForm choice(groups(), this);
        // True only when the dialog was accepted and the groups table still stands on a record, so
        // OK over an empty list counts as no choice.
        return qel::ui::showModal(choice) == QDialog::Accepted && groups().hasRecord();
    };
    ChooseTemplate = [this]() -> std::optional<qint32> {
        TRowChoiceForm choice(*Program().DM->tbTemplates, QStringLiteral("Load a template"), {QStringLiteral("Template Name")},
                              {QStringLiteral("Template Name")}, this);
        // Cancel, or a templates table with no record, gives nothing; otherwise the result is the
        // ID of the template row the dialog left current.
        if (qel::ui::showModal(choice) != QDialog::Accepted || !Program().DM->tbTemplates->hasRecord())
            return std::nullopt;
        return Program().DM->tbTemplates->value(QStringLiteral("Template ID Num")).toInt();
    };
    EditParticipantPhones = [this] {
        RecordViewForm view(elements(), QStringLiteral("Worship Participant Name and Phone Entry"),
                            {{"NameEdit", QStringLiteral("Participant Name"), ParticipantNameField},
                             {"HomePhoneEdit", QStringLiteral("Home Phone"), HomePhoneField, {}, true, false, true},
                             {"WorkPhoneEdit", QStringLiteral("Work Phone"), WorkPhoneField, {}, true, false, true}},
                            this);
        qel::ui::showModal(view);
    };
    EditTemplates = [this] {
        RecordViewForm view(*Program().DM->tbTemplates, QStringLiteral("Record View"),
                            {{"TemplateNameEdit", QStringLiteral("Template Name"), QStringLiteral("Template Name")}},
                            this);
        qel::ui::showModal(view);
    };
    EditHistory = RecordsWindowLinks::Defaults().EditHistory;
    QuickNameEntry = [this](bool newFamily) {
        TQuickNameEntryForm entry(connection_, this);
        entry.Execute(newFamily);
    };
    // The pages must exist by this point, because every line after it uses widgets that
    // buildWindow creates.
    buildWindow();

    // Each table's browse order is chosen by index name here, before FormShow opens the tables.
    events().setIndexName(QStringLiteral("EVENT DATE REVERSE ORDER"));
    elements().setIndexName(QStringLiteral("ELEMENT ORDER"));
    groups().setIndexName(QStringLiteral("GROUP NAME ORDER"));
    praise().setIndexName(QStringLiteral("EVENT ID NUM ORDER"));

    // Both history combos use one history file in the system folder, each under its own section
    // name.
    const QString historyFile = FileInFolder(Program().SystemDir, qel::ui::HistoryListsFileName);
    EventNameEdit->setHistoryFile(historyFile, QStringLiteral("Worship Events Names"));
    EventNameEdit->setMruCount(RecentNames);
    EventLocationEdit->setHistoryFile(historyFile, QStringLiteral("Worship Events Locations"));
    for (qel::ui::HistoryComboBox* box : {EventNameEdit, EventLocationEdit}) {
        box->setMaxEntries(HistoryEntries);
        box->setHistoryEnabled(true);
    }

    // Fields and titles pair by position: the first list holds the table's fields and the second
    // the column headings.
    EventsGrid->setTable(events(),
                         {QStringLiteral("Event Name"), QStringLiteral("Event Date"), QStringLiteral("Event Start Time"),
                          QStringLiteral("Event Location"), QStringLiteral("Event Theme")},
                         {QStringLiteral("Event Name"), QStringLiteral("Date"), QStringLiteral("Start Time"),
                          QStringLiteral("Location"), QStringLiteral("Theme")});
    EventsGrid->setDateColumn(QStringLiteral("Event Date"));
    EventsGrid->setTimeColumn(QStringLiteral("Event Start Time"), WorshipTimeFormat);
    for (const auto& [field, chars] : {std::pair{"Event Name", 22}, {"Event Date", 13}, {"Event Start Time", 12},
                                       {"Event Location", 22}, {"Event Theme", 50}})
        EventsGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    EventsNav->setTable(&events());
    eventBinder_ = std::make_unique<qel::ui::FieldBinder>(events(), this);
    eventBinder_->bind(EventNameEdit, QStringLiteral("Event Name"), qel::ui::ComboValue::Text);
    eventBinder_->bind(EventLocationEdit, QStringLiteral("Event Location"), qel::ui::ComboValue::Text);
    eventBinder_->bind(CommentsMemo, QStringLiteral("Event Comments"));

    GroupsGrid->setTable(groups(),
                         {QStringLiteral("Group Name"), QStringLiteral("Group Leader"),
                          QStringLiteral("Group Leader Home Phone"), QStringLiteral("Group Leader Work Phone")},
                         {QStringLiteral("Group Name"), QStringLiteral("Leader/Contact"), QStringLiteral("Home"),
                          QStringLiteral("Work")});
    // The Group Leader cell opens the person lookup through GroupsComboDropDown instead of plain
    // editing.
    GroupsGrid->setLookupColumn(QStringLiteral("Group Leader"), [this] { GroupsComboDropDown(); });
    for (const QString& phone : {QStringLiteral("Group Leader Home Phone"), QStringLiteral("Group Leader Work Phone")})
        qel::widgets::KeepPhoneWhole(*GroupsGrid, phone);
    for (const auto& [field, chars] : {std::pair{"Group Name", 24}, {"Group Leader", 24},
                                       {"Group Leader Home Phone", 13}, {"Group Leader Work Phone", 16}})
        GroupsGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    GroupsNav->setTable(&groups());
    groupBinder_ = std::make_unique<qel::ui::FieldBinder>(groups(), this);
    groupBinder_->bind(ResponsibilitiesMemo, QStringLiteral("Responsibilities"));

    // The praise page shows the same events table in a plain dataset grid, with its widths set by
    // column index rather than by field name.
    PraiseEventsGrid->setDataset(events(), {QStringLiteral("Event Name"), QStringLiteral("Event Date")});
    PraiseEventsGrid->setColumns({QStringLiteral("Event Name"), QStringLiteral("Event Date")},
                                 {QStringLiteral("Name"), QStringLiteral("Event Date")});
    PraiseEventsGrid->setColumnWidthChars(0, 22);
    PraiseEventsGrid->setColumnWidthChars(1, 11);
    PraiseGrid->setTable(praise(),
                         {QStringLiteral("Name"), QStringLiteral("Role"), HomePhoneField, WorkPhoneField},
                         {QStringLiteral("Name"), QStringLiteral("Role"), QStringLiteral("Home"), QStringLiteral("Work")});
    PraiseGrid->setLookupColumn(QStringLiteral("Name"), [this] { PraiseNameComboDropDown(); });
    PraiseGrid->setPickColumn(QStringLiteral("Role"), PraiseTeamRoles());
    for (const QString& phone : {HomePhoneField, WorkPhoneField})
        qel::widgets::KeepPhoneWhole(*PraiseGrid, phone);
    PraiseNav->setTable(&praise());

    // The element columns use the shared field-name constants, so the grid and the bound boxes
    // write the same fields.
    ElementsGrid->setTable(elements(),
                           {ParticipantNameField, ElementField, QStringLiteral("Element Title"),
                            QStringLiteral("Element Order"), ElementTimeField},
                           {QStringLiteral("Participant/Group Name"), QStringLiteral("Element"), QStringLiteral("Title"),
                            QStringLiteral("Order"), QStringLiteral("Min.")});
    for (const auto& [field, chars] : {std::pair{"Element Participant Name", 26}, {"Element", 24},
                                       {"Element Title", 30}, {"Element Order", 6}, {"Element Time", 5}})
        ElementsGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    ElementsNav->setTable(&elements());
    // The minutes spin box, the first start time and the event choice are not bound to the
    // elements table here.
    elementBinder_ = std::make_unique<qel::ui::FieldBinder>(elements(), this);
    elementBinder_->bind(ParticipantTypeCombo, ParticipantTypeField, qel::ui::ComboValue::Text);
    elementBinder_->bind(ParticipantNameEdit, ParticipantNameField);
    elementBinder_->bind(ElementEdit, ElementField, qel::ui::ComboValue::Text);
    elementBinder_->bind(TitleEdit, QStringLiteral("Element Title"));
    elementBinder_->bind(LocationEdit, QStringLiteral("Element Location"));
    elementBinder_->bind(AudioEdit, QStringLiteral("Element Audio"));
    elementBinder_->bind(VisualEdit, QStringLiteral("Element Visual"));
    elementBinder_->bind(LightingEdit, QStringLiteral("Element Lighting"));
    elementBinder_->bind(DeaconEdit, QStringLiteral("Element Deacon"));

    // wire connects the signals once all grids and binders exist; applyRights then greys Add for a
    // group that may not add people.
    wire();
    applyRights();
}

TWorshipEventsForm::~TWorshipEventsForm() = default;

void TWorshipEventsForm::applyRights()
{
    // A refusal from AddRefusal greys Add and is kept for MayAddPeople.
    mayAddPeople_ = !TQuickNameEntryForm::AddRefusal(connection_, false);
    AddButton->setEnabled(mayAddPeople_);
}

void TWorshipEventsForm::FormShow()
{
    // ActiveModule is already set even if opening the tables fails afterwards.
    Program().ActiveModule = amWorshipEvents;
    guarded([this] { openTables(); });
}

void TWorshipEventsForm::openTables()
{
    for (Table* table : {&events(), &elements(), &groups(), &praise()})
        table->open();
    // The event name and location pick lists are filled from the history combos only after the
    // tables open.
    EventsGrid->setPickColumn(QStringLiteral("Event Name"), EventNameEdit->historyItems());
    EventsGrid->setPickColumn(QStringLiteral("Event Location"), EventLocationEdit->historyItems());
    // These run last so that both see open tables; calling the page handler here sets up the
    // elements page when the window opens on it.
    PrintPage->PageEntered();
    WorshipNotebookPageChanged(WorshipNotebook->currentIndex());
}

bool TWorshipEventsForm::FormClose()
{
    // A blank element is dropped first, so it is never offered for saving.
    guarded([this] { dropBlankElement(); });
    // Child tables are settled before events, which come last; a false result refuses the close
    // and leaves all four tables open.
    if (!qel::ui::SettleTypedRows(*this, {&elements(), &praise(), &groups(), &events()}, TWorshipEventsForm::Caption,
                                  EventSaveQuestion))
        return false;
    closeTables();
    return true;
}

void TWorshipEventsForm::closeTables()
{
    for (Table* table : {&events(), &elements(), &groups(), &praise()})
        table->close();
}

std::optional<qint32> TWorshipEventsForm::currentEvent() const
{
    // No current record, or a null Event ID Num, gives nothing, so callers never act on the ID
    // zero that toInt would return.
    if (!events().hasRecord() || events().value(EventId).isNull())
        return std::nullopt;
    return events().value(EventId).toInt();
}

void TWorshipEventsForm::WorshipNotebookPageChanged(int page)
{
    // Leaving for any other page drops a blank element left by an abandoned insert.
    if (page != pgElements)
        dropBlankElement();
    if (page == pgElements) {
        // A pending event edit is posted so that the event choice and the start time show what was
        // typed on the events page.
        if (events().isEditing())
            events().post();
        fillEventChoice();
        showFirstStart();
        // Get Name serves individuals and groups, and the phone entry only individuals; any other
        // or empty type greys both.
        const QString type = qel::db::currentRowText(elements(), ParticipantTypeField);
        GetNameButton->setEnabled(type == IndividualType || type == GroupType);
        PhoneButton->setEnabled(type == IndividualType);
    }
}

} // namespace qel::modules
