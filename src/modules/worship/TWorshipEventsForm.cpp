#include "modules/worship/TWorshipEventsForm.h"

#include "core/schema/CommonNames.h"
#include "members/householdpages/RecordsWindowLinks.h"
#include "modules/worship/ElementLists.h"
#include "modules/worship/TGetGroupsForm.h"
#include "modules/worship/WorshipPrintPage.h"
#include "modules/worship/WorshipTemplates.h"
#include "modules/worship/WorshipTimes.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RecordRulesNotifier.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/household/TQuickNameEntryForm.h"
#include "platform/db/Permissions.h"
#include "widgets/RecordNavigator.h"
#include "members/lookup/NameLookups.h"
#include "widgets/DatasetGrid.h"
#include "widgets/RecordViewForm.h"
#include "platform/db/AccessPolicy.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DataTableModel.h"
#include "platform/text/ShortTime.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::core::schema::EventDateField;
using qel::core::schema::HomePhoneField;
using qel::core::schema::WorkPhoneField;
using qel::db::Table;

namespace {

const QString EventId = QStringLiteral("Event ID Num");
const QString EventNameField = QStringLiteral("Event Name");
const QString EventLocationField = QStringLiteral("Event Location");
const QString EventThemeField = QStringLiteral("Event Theme");
const QString ParticipantNameField = QStringLiteral("Element Participant Name");
const QString ElementField = QStringLiteral("Element");
const QString ElementTimeField = QStringLiteral("Element Time");
const QString FirstStartField = QStringLiteral("Event First Element Start Time");
constexpr int HistoryEntries = 12;
constexpr int RecentNames = 4;

Table& events() { return *Program().DM->tbEvents; }
Table& elements() { return *Program().DM->tbElements; }
Table& groups() { return *Program().DM->tbGroups; }
Table& praise() { return *Program().DM->tbPraise; }

QString fieldText(const Table& table, const QString& field)
{
    return table.hasRecord() ? table.value(field).toString().trimmed() : QString();
}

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
    if (row.isEmpty())
        return std::nullopt;
    return WorshipParticipant{row.value(QStringLiteral("Goes By")).toString().trimmed() + QLatin1Char(' ')
                                  + row.value(QStringLiteral("Last Name")).toString().trimmed(),
                              row.value(HomePhoneField).toString().trimmed(), row.value(WorkPhoneField).toString().trimmed()};
}

void ensureEditing(Table& table)
{
    if (!table.isEditing())
        table.edit();
}

} // namespace

TWorshipEventsForm::TWorshipEventsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("WorshipEventsForm"));
    setWindowTitle(TWorshipEventsForm::Caption);
    LookupPerson = [this]() -> std::optional<WorshipParticipant> {
        const auto chosen = ChooseIndividualInLookup();
        return chosen ? participantOf(connection_, chosen->IndivID) : std::nullopt;
    };
    ChooseGroup = [this] {
        TGetGroupsForm choice(groups(), this);
        return qel::ui::showModal(choice) == QDialog::Accepted && groups().hasRecord();
    };
    ChooseTemplate = [this]() -> std::optional<qint32> {
        TRowChoiceForm choice(*Program().DM->tbTemplates, QStringLiteral("Load a template"), {QStringLiteral("Template Name")},
                              {QStringLiteral("Template Name")}, this);
        if (qel::ui::showModal(choice) != QDialog::Accepted || !Program().DM->tbTemplates->hasRecord())
            return std::nullopt;
        return Program().DM->tbTemplates->value(QStringLiteral("Template ID Num")).toInt();
    };
    EditParticipantPhones = [this] {
        RecordViewForm view(elements(), QStringLiteral("Worship Participant Name and Phone Entry"),
                            {{"NameEdit", QStringLiteral("Participant Name"), ParticipantNameField},
                             {"HomePhoneEdit", QStringLiteral("Home Phone"), HomePhoneField},
                             {"WorkPhoneEdit", QStringLiteral("Work Phone"), WorkPhoneField}},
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
    buildWindow();

    events().setIndexName(QStringLiteral("EVENT DATE REVERSE ORDER"));
    elements().setIndexName(QStringLiteral("ELEMENT ORDER"));
    groups().setIndexName(QStringLiteral("GROUP NAME ORDER"));
    praise().setIndexName(QStringLiteral("EVENT ID NUM ORDER"));

    const QString historyFile = FileInFolder(Program().SystemDir, qel::ui::HistoryListsFileName);
    EventNameEdit->setHistoryFile(historyFile, QStringLiteral("Worship Events Names"));
    EventNameEdit->setMruCount(RecentNames);
    EventLocationEdit->setHistoryFile(historyFile, QStringLiteral("Worship Events Locations"));
    for (qel::ui::HistoryComboBox* box : {EventNameEdit, EventLocationEdit}) {
        box->setMaxEntries(HistoryEntries);
        box->setHistoryEnabled(true);
    }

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
    GroupsGrid->setLookupColumn(QStringLiteral("Group Leader"), [this] { GroupsComboDropDown(); });
    for (const auto& [field, chars] : {std::pair{"Group Name", 24}, {"Group Leader", 24},
                                       {"Group Leader Home Phone", 13}, {"Group Leader Work Phone", 16}})
        GroupsGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    GroupsNav->setTable(&groups());
    groupBinder_ = std::make_unique<qel::ui::FieldBinder>(groups(), this);
    groupBinder_->bind(ResponsibilitiesMemo, QStringLiteral("Responsibilities"));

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
    PraiseNav->setTable(&praise());

    ElementsGrid->setTable(elements(),
                           {ParticipantNameField, ElementField, QStringLiteral("Element Title"),
                            QStringLiteral("Element Order"), ElementTimeField},
                           {QStringLiteral("Participant/Group Name"), QStringLiteral("Element"), QStringLiteral("Title"),
                            QStringLiteral("Order"), QStringLiteral("Min.")});
    for (const auto& [field, chars] : {std::pair{"Element Participant Name", 26}, {"Element", 24},
                                       {"Element Title", 30}, {"Element Order", 6}, {"Element Time", 5}})
        ElementsGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    ElementsNav->setTable(&elements());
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

    wire();
    applyRights();
}

TWorshipEventsForm::~TWorshipEventsForm() = default;

void TWorshipEventsForm::wire()
{
    connect(WorshipNotebook, &QTabWidget::currentChanged, this,
            [this](int page) { guarded([=, this] { WorshipNotebookPageChanged(page); }); });
    for (QLineEdit* box : {EventNameEdit->lineEdit(), EventLocationEdit->lineEdit()})
        box->installEventFilter(this);
    // A posted event's name and location join their histories, whichever box or cell they were
    // typed in.
    connect(&events(), &Table::afterPost, this, [this] {
        for (qel::ui::HistoryComboBox* box : {EventNameEdit, EventLocationEdit})
            if (!box->currentText().trimmed().isEmpty())
                box->rememberCurrentText();
        EventsGrid->setPickColumn(QStringLiteral("Event Name"), EventNameEdit->historyItems());
        EventsGrid->setPickColumn(QStringLiteral("Event Location"), EventLocationEdit->historyItems());
    });
    connect(&RuleRequests(), &RecordRulesNotifier::WorshipEventInserted, this, [this] {
        EventsGrid->setFocus();
        EventsGrid->setCurrentIndex(EventsGrid->model()->index(EventsGrid->currentIndex().row(), 0));
    });
    connect(&RuleRequests(), &RecordRulesNotifier::WorshipGroupInserted, this, [this] {
        GroupsGrid->setFocus();
        GroupsGrid->setCurrentIndex(GroupsGrid->model()->index(GroupsGrid->currentIndex().row(), 0));
    });
    connect(&RuleRequests(), &RecordRulesNotifier::WorshipPraiseInserted, this, [this] {
        PraiseGrid->setCurrentIndex(PraiseGrid->model()->index(PraiseGrid->currentIndex().row(), 0));
    });
    connect(&RuleRequests(), &RecordRulesNotifier::WorshipElementButtons, this, [this](bool lookup, bool phones) {
        GetNameButton->setEnabled(lookup);
        PhoneButton->setEnabled(phones);
    });

    PraiseNav->setBeforeAction([this](RecordNavigator::Button button) {
        if (button != RecordNavigator::nbInsert)
            return true;
        PraiseNavInsert();
        return false;
    });
    AddButton->setEnabled(true);

    connect(EventChoiceCombo, &QComboBox::activated, this, [this](int index) { guarded([=, this] { EventChoiceChange(index); }); });
    FirstElementStartTimeEdit->installEventFilter(this);
    connect(&events(), &Table::afterScroll, this, [this] {
        if (WorshipNotebook->currentIndex() == pgElements)
            guarded([this] { showFirstStart(); });
    });
    ElementsNav->setBeforeAction([this](RecordNavigator::Button button) {
        if (button == RecordNavigator::nbInsert) {
            guarded([this] { ElementsNavInsert(); });
            return false;
        }
        return true;
    });
    connect(ParticipantTypeCombo, &QComboBox::activated, this, [this] { guarded([this] { ParticipantTypeComboChange(); }); });
    connect(GetNameButton, &QPushButton::clicked, this, [this] { guarded([this] { GetNameButtonClick(); }); });
    connect(PhoneButton, &QPushButton::clicked, this, [this] { PhoneButtonClick(); });
    for (QObject* box : {static_cast<QObject*>(ParticipantNameEdit), static_cast<QObject*>(ElementEdit->lineEdit())})
        box->installEventFilter(this);
    ElementEdit->view()->installEventFilter(this);
    connect(ElementTimeEdit, &QSpinBox::valueChanged, this, [this](int minutes) { elementTimeTyped(minutes); });
    for (const auto signal : {&Table::afterScroll, &Table::afterInsert, &Table::afterCancel, &Table::afterPost})
        connect(&elements(), signal, this, [this] { showElementTime(); });
    // Whatever way an empty element got saved (a move to another row saves it), it goes again.
    connect(&elements(), &Table::afterPost, this, [this] {
        if (!elementIsBlank())
            return;
        const QVariant id = elements().value(QStringLiteral("Element ID Num"));
        QTimer::singleShot(0, this, [this, id] {
            guarded([&] {
                qel::db::RowSet(connection_, elements().definition(),
                                qel::db::Filter::where("Element ID Num", qel::db::Op::Equal, id))
                    .remove();
            });
        });
    });
    connect(ClearElementsButton, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
}

void TWorshipEventsForm::applyRights()
{
    mayAddPeople_ = qel::db::MayPost(connection_, QStringLiteral("Individuals"), {QStringLiteral("Last Name")});
    AddButton->setEnabled(mayAddPeople_);
}

void TWorshipEventsForm::FormShow()
{
    Program().ActiveModule = amWorshipEvents;
    guarded([this] { openTables(); });
}

void TWorshipEventsForm::openTables()
{
    for (Table* table : {&events(), &elements(), &groups(), &praise()})
        table->open();
    EventsGrid->setPickColumn(QStringLiteral("Event Name"), EventNameEdit->historyItems());
    EventsGrid->setPickColumn(QStringLiteral("Event Location"), EventLocationEdit->historyItems());
    PrintPage->PageEntered();
    WorshipNotebookPageChanged(WorshipNotebook->currentIndex());
}

bool TWorshipEventsForm::FormClose()
{
    guarded([this] { dropBlankElement(); });
    if (!qel::ui::SettleTypedRows(*this, {&elements(), &praise(), &groups(), &events()}, TWorshipEventsForm::Caption,
                                  QStringLiteral("Save the changes to this worship event?")))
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
    if (!events().hasRecord() || events().value(EventId).isNull())
        return std::nullopt;
    return events().value(EventId).toInt();
}

void TWorshipEventsForm::WorshipNotebookPageChanged(int page)
{
    if (page != pgElements)
        dropBlankElement();
    if (page == pgElements) {
        if (events().isEditing())
            events().post();
        fillEventChoice();
        showFirstStart();
        const QString type = fieldText(elements(), ParticipantTypeField);
        GetNameButton->setEnabled(type == IndividualType || type == GroupType);
        PhoneButton->setEnabled(type == IndividualType);
    }
}

// ---- events

void TWorshipEventsForm::Cleareventnamehistory1Click()
{
    EventNameEdit->clearHistory();
    EventsGrid->setPickColumn(QStringLiteral("Event Name"), {});
}

void TWorshipEventsForm::Clearlocationhistory1Click()
{
    EventLocationEdit->clearHistory();
    EventsGrid->setPickColumn(QStringLiteral("Event Location"), {});
}

void TWorshipEventsForm::UpdateHistory(qel::ui::HistoryComboBox* box, const QString& caption)
{
    if (const auto edited = EditHistory(caption, box->historyItems())) {
        if (!box->setHistoryItems(*edited))
            qel::ui::prompts().error(TWorshipEventsForm::Caption, QStringLiteral("The history list could not be saved."));
        eventBinder_->refresh();
        EventsGrid->setPickColumn(box == EventNameEdit ? QStringLiteral("Event Name") : QStringLiteral("Event Location"),
                                  box->historyItems());
    }
}

bool TWorshipEventsForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == EventNameEdit->lineEdit()) {
            UpdateHistory(EventNameEdit, QStringLiteral("Event History List Maintenance"));
            return true;
        }
        if (watched == EventLocationEdit->lineEdit()) {
            UpdateHistory(EventLocationEdit, QStringLiteral("Location History List Maintenance"));
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == ElementEdit->view() && elementListKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        if (watched == ParticipantNameEdit)
            ParticipantNameEnter();
        else if (watched == ElementEdit->lineEdit())
            ElementEditEnter();
        break;
    case QEvent::FocusOut:
        if (watched == ParticipantNameEdit)
            ParticipantNameExit();
        else if (watched == FirstElementStartTimeEdit)
            guarded([this] { FirstElementStartTimeExit(); });
        break;
    default:
        break;
    }
    return ActivatedDialog::eventFilter(watched, event);
}

// ---- groups and praise team

void TWorshipEventsForm::takePerson(Table& table, const QString& nameField, const WorshipParticipant& person)
{
    ensureEditing(table);
    table.setValue(nameField, person.name);
    const bool group = &table == &groups();
    table.setValue(group ? QStringLiteral("Group Leader Home Phone") : HomePhoneField, person.homePhone);
    table.setValue(group ? QStringLiteral("Group Leader Work Phone") : WorkPhoneField, person.workPhone);
}

void TWorshipEventsForm::GroupsComboDropDown()
{
    if (!groups().hasRecord())
        return;
    const auto person = LookupPerson();
    if (!person)
        return;
    guarded([&] {
        takePerson(groups(), QStringLiteral("Group Leader"), *person);
        groups().post();
    });
}

void TWorshipEventsForm::PraiseNavInsert()
{
    const auto eventId = currentEvent();
    if (!eventId) {
        qel::ui::prompts().information(TWorshipEventsForm::Caption, QStringLiteral("Choose a worship event first."));
        return;
    }
    guarded([&] {
        praise().insert();
        praise().setValue(EventId, *eventId);
        praise().setValue(QStringLiteral("Worship Date"), events().value(QStringLiteral("Event Date")));
    });
    PraiseGrid->setFocus();
    if (const auto person = LookupPerson())
        guarded([&] { takePerson(praise(), QStringLiteral("Name"), *person); });
    const int role = PraiseGrid->dataModel() ? PraiseGrid->dataModel()->columnOf(QStringLiteral("Role")) : -1;
    if (role >= 0)
        PraiseGrid->setCurrentIndex(PraiseGrid->model()->index(PraiseGrid->currentIndex().row(), role));
}

void TWorshipEventsForm::PraiseNameComboDropDown()
{
    if (!praise().hasRecord())
        return;
    const auto person = LookupPerson();
    if (!person)
        return;
    guarded([&] {
        takePerson(praise(), QStringLiteral("Name"), *person);
        praise().post();
    });
}

void TWorshipEventsForm::AddName(bool newFamily)
{
    if (!mayAddPeople_)
        return;
    QuickNameEntry(newFamily);
}

// ---- elements

void TWorshipEventsForm::fillEventChoice()
{
    EventChoiceCombo->clear();
    QSqlQuery rows = connection_.exec(QStringLiteral("SELECT \"Event ID Num\", \"Event Date\", \"Event Name\", "
                                                     "\"Event Location\", \"Event Theme\" FROM \"WorshipEvents\" "
                                                     "ORDER BY \"Event Date\" DESC, \"Event Name\", \"Event ID Num\""));
    const std::optional<qint32> current = currentEvent();
    while (rows.next()) {
        const QDate date = QDate::fromString(rows.value(EventDateField).toString(), Qt::ISODate);
        QStringList parts{qel::text::shortDateText(date), rows.value(EventNameField).toString().trimmed(),
                          rows.value(EventLocationField).toString().trimmed(),
                          rows.value(EventThemeField).toString().trimmed()};
        parts.removeAll(QString());
        const int eventId = rows.value(EventId).toInt();
        EventChoiceCombo->addItem(parts.join(QStringLiteral("  -  ")), eventId);
        if (current && eventId == *current)
            EventChoiceCombo->setCurrentIndex(EventChoiceCombo->count() - 1);
    }
}

void TWorshipEventsForm::EventChoiceChange(int index)
{
    dropBlankElement();
    const QVariant id = EventChoiceCombo->itemData(index);
    if (id.isValid())
        events().locate({EventId}, {id});
}

bool TWorshipEventsForm::elementIsBlank() const
{
    return elements().hasRecord() && fieldText(elements(), ParticipantTypeField).isEmpty()
           && fieldText(elements(), ElementField).isEmpty();
}

void TWorshipEventsForm::settleElement()
{
    dropBlankElement();
    if (elements().isEditing())
        elements().post();
}

void TWorshipEventsForm::dropBlankElement()
{
    if (!elements().isOpen() || !elementIsBlank())
        return;
    if (elements().state() == qel::db::DatasetState::Insert)
        elements().cancel();
    else if (!elements().isEditing() || !elements().isModified())
        elements().deleteRecord();
}

void TWorshipEventsForm::ElementsNavInsert()
{
    const auto eventId = currentEvent();
    if (!eventId) {
        qel::ui::prompts().information(TWorshipEventsForm::Caption, QStringLiteral("Choose a worship event first."));
        return;
    }
    settleElement();
    // The next place in the order of service; the user may type another.
    const int order = connection_
                          .scalar(QStringLiteral("SELECT MAX(\"Element Order\") FROM \"WorshipEventElements\" "
                                                 "WHERE \"Event ID Num\" = ?"),
                                  {*eventId})
                          .toInt()
                      + 1;
    elements().append();
    elements().setValue(EventId, *eventId);
    elements().setValue(QStringLiteral("Element Order"), order);
    setElementItems({});
    GetNameButton->setEnabled(false);
    PhoneButton->setEnabled(false);
    ParticipantTypeCombo->setFocus();
    ParticipantTypeCombo->showPopup();
}

void TWorshipEventsForm::setElementItems(const QStringList& items)
{
    const QString typed = ElementEdit->currentText();
    const QSignalBlocker quiet(ElementEdit);
    ElementEdit->clear();
    ElementEdit->addItems(items);
    ElementEdit->setEditText(typed);
}

QStringList TWorshipEventsForm::ElementItems() const
{
    QStringList items;
    for (int i = 0; i < ElementEdit->count(); ++i)
        items << ElementEdit->itemText(i);
    return items;
}

bool TWorshipEventsForm::elementListKey(QKeyEvent* key)
{
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint()
                       && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!tab && !typed)
        return false; // the list's own keys: arrows, Enter, Escape
    ElementEdit->hidePopup();
    if (tab)
        focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    else
        QApplication::sendEvent(ElementEdit, key);
    return true;
}

void TWorshipEventsForm::openElementList()
{
    ElementEdit->setFocus();
    if (ElementEdit->isVisible() && ElementEdit->count() > 0)
        ElementEdit->showPopup();
}

void TWorshipEventsForm::takeGroup()
{
    ensureEditing(elements());
    elements().setValue(ParticipantTypeField, GroupType);
    elements().setValue(ParticipantNameField, fieldText(groups(), QStringLiteral("Group Name")));
    setElementItems(ParticipantTypeElements(GroupType, fieldText(groups(), QStringLiteral("Responsibilities"))));
    openElementList();
}

void TWorshipEventsForm::ParticipantTypeComboChange()
{
    if (!elements().hasRecord())
        return;
    const QString type = ParticipantTypeCombo->currentText();
    ensureEditing(elements());
    elements().setValue(ParticipantTypeField, type);
    GetNameButton->setEnabled(type == IndividualType || type == GroupType);
    PhoneButton->setEnabled(type == IndividualType);
    if (type == IndividualType) {
        setElementItems(IndividualElements());
        ParticipantNameEdit->setFocus();
    } else if (type == GroupType) {
        if (ChooseGroup())
            takeGroup();
        else
            ParticipantNameEdit->setFocus();
    } else if (type == CongregationType) {
        elements().setValue(ParticipantNameField, CongregationType);
        elements().setValue(HomePhoneField, QString());
        elements().setValue(WorkPhoneField, QString());
        setElementItems(CongregationElements());
        openElementList();
    }
}

void TWorshipEventsForm::GetNameButtonClick()
{
    if (!elements().hasRecord())
        return;
    const QString type = fieldText(elements(), ParticipantTypeField);
    if (type == GroupType) {
        if (ChooseGroup())
            takeGroup();
        return;
    }
    if (type != IndividualType)
        return;
    const auto person = LookupPerson();
    if (!person) {
        ParticipantNameEdit->setFocus();
        return;
    }
    takePerson(elements(), ParticipantNameField, *person);
    elements().post();
    setElementItems(IndividualElements());
    openElementList();
}

void TWorshipEventsForm::PhoneButtonClick()
{
    if (elements().hasRecord())
        EditParticipantPhones();
}

void TWorshipEventsForm::ParticipantNameEnter()
{
    if (elements().hasRecord())
        setElementItems(ParticipantTypeElements(fieldText(elements(), ParticipantTypeField),
                                                fieldText(groups(), QStringLiteral("Responsibilities"))));
}

void TWorshipEventsForm::ParticipantNameExit()
{
    setElementItems(GroupNameElements(ParticipantNameEdit->text().trimmed()).value_or(QStringList()));
}

void TWorshipEventsForm::ElementEditEnter()
{
    if (fieldText(elements(), ParticipantTypeField) == IndividualType)
        setElementItems(IndividualElements());
}

void TWorshipEventsForm::FirstElementStartTimeExit()
{
    if (!events().hasRecord())
        return;
    const QString typed = FirstElementStartTimeEdit->text().trimmed();
    const QTime stored = StoredTime(events().value(FirstStartField));
    std::optional<QTime> time;
    if (!typed.isEmpty()) {
        time = qel::text::timeFromText(typed);
        if (!time) {
            qel::ui::prompts().refusal(TWorshipEventsForm::Caption, QStringLiteral("'%1' is not a valid time.").arg(typed));
            FirstElementStartTimeEdit->setText(WorshipTimeText(stored));
            return;
        }
    }
    if ((time ? *time : QTime()) != stored) {
        ensureEditing(events());
        events().setValue(FirstStartField, time ? QVariant(*time) : QVariant());
        events().post();
    }
    FirstElementStartTimeEdit->setText(WorshipTimeText(time.value_or(QTime())));
}

void TWorshipEventsForm::showFirstStart()
{
    if (!events().hasRecord()) {
        FirstElementStartTimeEdit->clear();
        return;
    }
    // A service's first element starts with the service unless the planner says otherwise.
    const QVariant start = events().value(QStringLiteral("Event Start Time"));
    if (events().value(FirstStartField).isNull() && !start.isNull() && !events().isEditing()) {
        // Filled on what is stored: a start another desk gave it since the row was shown stays.
        events().editStored();
        if (events().value(FirstStartField).isNull() && !events().value(QStringLiteral("Event Start Time")).isNull())
            events().setValue(FirstStartField, events().value(QStringLiteral("Event Start Time")));
        events().checkBrowseMode();
    }
    FirstElementStartTimeEdit->setText(WorshipTimeText(StoredTime(events().value(FirstStartField))));
}

void TWorshipEventsForm::showElementTime()
{
    showingTime_ = true;
    ElementTimeEdit->setValue(elements().hasRecord() ? elements().value(ElementTimeField).toInt() : 0);
    showingTime_ = false;
}

void TWorshipEventsForm::elementTimeTyped(int minutes)
{
    if (showingTime_ || !elements().hasRecord())
        return;
    guarded([&] {
        ensureEditing(elements());
        elements().setValue(ElementTimeField, minutes);
    });
}

void TWorshipEventsForm::Loadatemplate1Click()
{
    const auto eventId = currentEvent();
    if (!eventId)
        return;
    Table& templates = *Program().DM->tbTemplates;
    guarded([&] {
        settleElement();
        templates.open();
        const auto close = qScopeGuard([&templates] { templates.close(); });
        if (const auto chosen = ChooseTemplate())
            LoadTemplate(connection_, *chosen, *eventId);
        elements().first();
    });
}

void TWorshipEventsForm::Saveastemplate1Click()
{
    Table& templates = *Program().DM->tbTemplates;
    guarded([&] {
        settleElement();
        templates.open();
        Program().DM->tbTemplateElements->open();
        const auto close = qScopeGuard([&templates] {
            Program().DM->tbTemplateElements->close();
            templates.close();
        });
        EditTemplates();
    });
}

void TWorshipEventsForm::Button1Click()
{
    const auto eventId = currentEvent();
    if (!eventId || !qel::ui::prompts().askIrreversible(TWorshipEventsForm::Caption, QStringLiteral("Are you sure?")))
        return;
    if (elements().isEditing())
        elements().cancel();
    ClearAllElements(connection_, *eventId);
}

} // namespace qel::modules
