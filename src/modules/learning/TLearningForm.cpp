#include "modules/learning/TLearningForm.h"

#include "modules/learning/LearningPrintPage.h"
#include "modules/learning/LearningReports.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RecordRulesNotifier.h"
#include "core/schema/CommonNames.h"
#include "members/household/TQuickNameEntryForm.h"
#include "platform/db/Permissions.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "widgets/RecordNavigator.h"
#include "members/lookup/NameLookups.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/GridWidth.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Table;

namespace {

const QString TemplateId = QStringLiteral("Learn TM ID Num");
const QString LearningExperienceField = QStringLiteral("Experience");
const QString TopicField = QStringLiteral("Topic");
const QString TeacherField = QStringLiteral("Teacher");
const QString DateField = QStringLiteral("Date");
const QString ResponseField = QStringLiteral("Response");
const QString SequenceOrder = QStringLiteral("Sequence Order");
const QString BothNeeded = QStringLiteral("You must select BOTH an Experience and a Topic.");

Table& learning() { return *Program().DM->tbLearning; }
Table& templates() { return *Program().DM->tbLearningTM; }
Table& topics() { return *Program().DM->tbLearningTD; }

std::optional<QDate> dateOf(const qel::ui::DateEdit* edit)
{
    return edit->date().isValid() ? std::optional(edit->date()) : std::nullopt;
}

QString personName(const qel::db::Dataset& person)
{
    return person.value(QStringLiteral("Goes By")).toString().trimmed() + QLatin1Char(' ')
           + person.value(QStringLiteral("Last Name")).toString().trimmed();
}

void appendLine(QPlainTextEdit* memo, const QString& line) { memo->appendPlainText(line); }

} // namespace

TLearningForm::TLearningForm(qel::db::Connection& connection, qint32 startIndivId, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
    , startIndivId_(startIndivId)
    , roster_(connection)
{
    setObjectName(QStringLiteral("LearningForm"));
    setWindowTitle(TLearningForm::Caption);
    roster_.setName(QStringLiteral("tbRosterIndiv"));
    LookupIndividual = [this]() -> std::optional<LookupChoice> {
        const auto chosen = ChooseIndividualInLookup();
        if (!chosen)
            return std::nullopt;
        qel::db::Select select(connection_, QStringLiteral("Individuals"));
        select.column(QStringLiteral("Goes By"))
            .column(QStringLiteral("Last Name"))
            .where(Filter::where(IndivIdField, Op::Equal, chosen->IndivID));
        qel::db::Query row(connection_);
        row.setSelect(select);
        row.open();
        if (row.isEmpty())
            return std::nullopt;
        return LookupChoice{chosen->IndivID, row.value(QStringLiteral("Goes By")).toString().trimmed() + QLatin1Char(' ')
                                                 + row.value(QStringLiteral("Last Name")).toString().trimmed()};
    };
    QuickNameEntry = [this](bool newFamily) {
        TQuickNameEntryForm entry(connection_, this);
        entry.Execute(newFamily);
    };
    EditPreferences = [this](int page) {
        TPreferencesForm preferences(this);
        preferences.SetTag(page);
        qel::ui::showModal(preferences);
    };
    buildWindow();

    const QStringList nameColumns{QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Suffix")};
    for (SearchingList* list : {bnNames, beNames}) {
        list->setTable(Individuals(), nameColumns);
        for (const auto& [column, chars] : {std::pair{0, 20}, {1, 20}, {2, 6}})
            list->NamesList()->setColumnWidthChars(column, chars);
    }

    bnLearningGrid->setTable(learning(), {LearningExperienceField, TopicField, TeacherField, DateField, ResponseField,
                                          QStringLiteral("Sequence")});
    // Narrow enough that every column, "Sequence" the last, shows beside the names.
    for (const auto& [field, chars] : {std::pair{"Experience", 22}, {"Topic", 22}, {"Teacher", 18}, {"Date", 11},
                                       {"Response", 13}, {"Sequence", 9}})
        bnLearningGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    qel::ui::showEveryColumn(*bnLearningGrid);
    bnLearningGrid->setPickColumn(TopicField, {}, false);
    bnLearningGrid->setLookupColumn(TeacherField, [this] { bnTeacherLookupDropDown(); });
    bnLearningGrid->setDateColumn(DateField, qel::text::pastCenturyStart());
    bnLearningGrid->setPickColumn(ResponseField, {}, true);
    learningRow_ = std::make_unique<qel::ui::FieldBinder>(learning(), this);
    learningRow_->bind(bnCommentsMemo, QStringLiteral("Comments"));
    bnNavigator->setTable(&learning());

    deExperiencesGrid->setTable(templates(), {LearningExperienceField}, {QStringLiteral("Learning Experiences")});
    deExperiencesGrid->setColumnWidthChars(LearningExperienceField, 40);
    templateRow_ = std::make_unique<qel::ui::FieldBinder>(templates(), this);
    templateRow_->bind(deResponseMemo, ResponseField);
    deNavBar1->setTable(&templates());
    deTopicGrid->setTable(topics(), {TopicField, TeacherField, DateField, QStringLiteral("Sequence")});
    for (const auto& [field, chars] : {std::pair{"Topic", 36}, {"Teacher", 27}, {"Date", 10}, {"Sequence", 10}})
        deTopicGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    deTopicGrid->setDateColumn(DateField, qel::text::pastCenturyStart());
    deTopicGrid->setLookupColumn(TeacherField, [this] { deTeacherLookupDropDown(); });
    topicRow_ = std::make_unique<qel::ui::FieldBinder>(topics(), this);
    topicRow_->bind(deNotesMemo, QStringLiteral("Comments"));
    deNavBar2->setTable(&topics());

    wire();
    applyRights();
}

TLearningForm::~TLearningForm() = default;

void TLearningForm::wire()
{
    connect(LearningNotebook, &QTabWidget::currentChanged, this,
            [this](int page) { guarded([=, this] { LearningNotebookPageChanged(page); }); });
    // By Name
    connect(bnExperienceFilterCombo, &QComboBox::activated, this, [this] { guarded([this] { bnExperienceFilterComboCloseUp(); }); });
    connect(bnShowAllExperiencesButton, &QPushButton::clicked, this, [this] { guarded([this] { bnShowAllExperiencesButtonClick(); }); });
    connect(bnCreateAllTopicsButton, &QPushButton::clicked, this, [this] { guarded([this] { bnCreateAllTopicsButtonClick(); }); });
    connect(bnDeleteTopics, &QPushButton::clicked, this, [this] { guarded([this] { bnDeleteTopicsClick(); }); });
    connect(bnSortCombo, &QComboBox::activated, this, [this] { guarded([this] { bnSortComboChange(); }); });
    connect(bnLearningGrid, &qel::ui::EditableGrid::titleClicked, this,
            [this](const QString& field) { guarded([&] { bnLearningGridTitleButtonClick(field); }); });
    bnLearningGrid->setBeforeEdit([this](const QString& field) {
        if (field.compare(LearningExperienceField, Qt::CaseInsensitive) == 0)
            bnLearningGrid->setPickColumn(LearningExperienceField, TemplateExperiences(connection_), false);
        else if (field.compare(TopicField, Qt::CaseInsensitive) == 0) {
            QStringList names;
            if (const auto found = FindTemplate(connection_, learning().value(LearningExperienceField).toString()))
                for (const LearningTopic& topic : TemplateTopics(connection_, found->id))
                    names << topic.topic;
            bnLearningGrid->setPickColumn(TopicField, names, false);
        } else if (field.compare(ResponseField, Qt::CaseInsensitive) == 0) {
            bnLearningGrid->setPickColumn(ResponseField, RowResponses(), true);
        }
    });
    connect(&learning(), &qel::db::Dataset::fieldChanged, this, [this](int field) {
        if (changingRow_ || markingMode_ != pgByName || !learning().isEditing())
            return;
        const QString name = learning().fields().at(field).name;
        if (name == LearningExperienceField)
            ExperienceChosen();
        else if (name == TopicField)
            TopicChosen();
    });
    connect(bnPrintButton, &QPushButton::clicked, this, [this] { guarded([this] { bnPrintClick(); }); });
    bnShadeSpin->installEventFilter(this);
    connect(&RuleRequests(), &RecordRulesNotifier::LearningRowInserted, this, [this] {
        if (markingMode_ == pgByName)
            focusLearningGrid(LearningExperienceField);
    });
    connect(&RuleRequests(), &RecordRulesNotifier::LearningExperienceInserted, this, [this] {
        QTimer::singleShot(0, deExperiencesGrid, [this] {
            deExperiencesGrid->setFocus();
        });
    });
    connect(&RuleRequests(), &RecordRulesNotifier::LearningTopicInserted, this, [this] {
        QTimer::singleShot(0, deTopicGrid, [this] {
            const int column = deTopicGrid->dataModel()->columnOf(TopicField);
            deTopicGrid->setCurrentIndex(deTopicGrid->model()->index(std::max(0, deTopicGrid->currentIndex().row()), column));
            deTopicGrid->setFocus();
        });
    });

    // By Experience
    connect(beExpLookup, &QComboBox::activated, this, [this] { guarded([this] { beExpLookupCloseUp(); }); });
    connect(beTopicLookup, &QComboBox::activated, this, [this] { guarded([this] { beTopicLookupCloseUp(); }); });
    connect(beTeacherEdit, &QLineEdit::textEdited, beNamesEnteredMemo, &QPlainTextEdit::clear);
    connect(beDateEdit, &qel::ui::DateEdit::dateChanged, beNamesEnteredMemo, &QPlainTextEdit::clear);
    connect(beResponseCombo, &QComboBox::currentTextChanged, beNamesEnteredMemo, &QPlainTextEdit::clear);
    connect(beMarkForExperienceButton, &QPushButton::clicked, this, [this] { guarded([this] { beMarkForExperienceButtonClick(); }); });
    connect(beNames->SearchEdit(), &QLineEdit::returnPressed, this, [this] { guarded([this] { beMarkForExperienceButtonClick(); }); });
    connect(beNames->NamesList(), &QAbstractItemView::doubleClicked, this, [this] { guarded([this] { beMarkForExperienceButtonClick(); }); });
    connect(beFindNamesButton, &QPushButton::clicked, this, [this] { guarded([this] { beFindNamesButtonClick(); }); });

    // By Roster
    connect(brExpLookup, &QComboBox::activated, this, [this] { guarded([this] { brExpLookupCloseUp(); }); });
    connect(brTopicLookup, &QComboBox::activated, this, [this] { guarded([this] { brTopicLookupCloseUp(); }); });
    connect(brGetRosterButton, &QPushButton::clicked, this, [this] { guarded([this] { brGetRosterButtonClick(); }); });
    connect(brMarkForRosterButton, &QPushButton::clicked, this, [this] { guarded([this] { brMarkForRosterButtonClick(); }); });
    connect(brRoster->SearchEdit(), &QLineEdit::returnPressed, this, [this] { guarded([this] { brMarkForRosterButtonClick(); }); });
    connect(brRoster->NamesList(), &QAbstractItemView::doubleClicked, this, [this] { guarded([this] { brMarkForRosterButtonClick(); }); });
    connect(brAddNewNameToRosterButton, &QPushButton::clicked, this, [this] { guarded([this] { brAddNewNameToRosterButtonClick(); }); });
    connect(brFindNamesButton, &QPushButton::clicked, this, [this] { guarded([this] { brFindNamesButtonClick(); }); });
    for (QLineEdit* teacher : {beTeacherEdit, brTeacherEdit})
        teacher->installEventFilter(this);

    // Define Experiences
    connect(deTopicGrid, &qel::ui::EditableGrid::titleClicked, this,
            [this](const QString& field) { guarded([&] { deTopicGridTitleButtonClick(field); }); });
    deNavBar2->setBeforeAction([this](RecordNavigator::Button button) {
        if (button == RecordNavigator::nbInsert)
            return guarded([this] { TopicInserting(); });
        return true;
    });
    connect(deEraseDataFromNamesButton, &QPushButton::clicked, this, [this] { guarded([this] { deEraseDataFromNamesButtonClick(); }); });
}

bool TLearningForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool teacherBox = watched == beTeacherEdit || watched == brTeacherEdit;
    const bool dropDown = event->type() == QEvent::MouseButtonDblClick
                          || (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4);
    if (teacherBox && dropDown) {
        guarded([&] { watched == beTeacherEdit ? beTeacherEditDropDown() : brTeacherEditDropDown(); });
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == bnShadeSpin) {
        EditPreferences(TPreferencesForm::LineShadingPage);
        return true;
    }
    return ActivatedDialog::eventFilter(watched, event);
}

void TLearningForm::applyRights()
{
    // A group that reads people only (the learning-only group) adds none.
    if (!qel::db::MayPost(connection_, QStringLiteral("Individuals"), {QStringLiteral("Last Name")}))
        AddButton->setEnabled(false);
}

void TLearningForm::FormShow()
{
    Program().ActiveModule = amLearning;
    guarded([this] {
        PrintPage->Activate();
        if (!Individuals().isOpen())
            Individuals().open();
        Individuals().removeMasterLink();
        if (startIndivId_ != 0) {
            // A number that matches nobody leaves the names where they were.
            Individuals().setIndexName(schema::IndivIdOrder);
            Individuals().findKey({startIndivId_});
            Individuals().setIndexName(schema::GoesByOrder);
        } else {
            Individuals().setIndexName(schema::GoesByOrder);
            Individuals().first();
        }
        linkLearningToPerson();
        learning().setIndexName(SequenceOrder);
        topics().setIndexName(SequenceOrder);
        topics().setMasterLink(templates(), TemplateId);
        for (Table* table : {&learning(), &templates(), &topics()})
            if (!table->isOpen())
                table->open();
        fillExperiences();
    });
    markingMode_ = pgByName;
    bnNames->FocusSearch();
}

bool TLearningForm::FormClose()
{
    // A new experience is stored before its topics, which take its number.
    if (!qel::ui::SettleTypedRows(*this, {&learning(), &templates(), &topics()}, Caption,
                                  QStringLiteral("Save the changes to the learning records?")))
        return false;
    return guarded([this] {
        roster_.close();
        learning().setFiltered(false);
        for (Table* table : {&learning(), &topics(), &templates()})
            table->close();
    });
}

std::optional<qint32> TLearningForm::CurrentIndivId() const
{
    if (!Individuals().hasRecord())
        return std::nullopt;
    return Individuals().value(IndivIdField).toInt();
}

void TLearningForm::linkLearningToPerson()
{
    learning().setMasterLink(Individuals(), IndivIdField);
}

void TLearningForm::peopleByName()
{
    Individuals().removeMasterLink();
    Individuals().setIndexName(schema::GoesByOrder);
    Individuals().first();
}

void TLearningForm::fillExperiences()
{
    const QStringList experiences = TemplateExperiences(connection_);
    for (QComboBox* box : {bnExperienceFilterCombo, beExpLookup, brExpLookup}) {
        const QString kept = box->currentText();
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(experiences);
        box->setCurrentIndex(box->findText(kept));
    }
    PrintPage->FillExperiences(experiences);
}

void TLearningForm::LearningNotebookPageChanged(int page)
{
    learning().setFiltered(false);
    fillExperiences();
    if (page != pgByRoster)
        roster_.close();
    switch (page) {
    case pgByName:
        bnExperienceFilterCombo->setCurrentIndex(-1);
        bnCreateAllTopicsButton->setEnabled(false);
        learning().setIndexName(SequenceOrder);
        bnSortCombo->setCurrentIndex(soSequence);
        break;
    case pgByExperience:
        beNamesEnteredMemo->clear();
        learning().setIndexName(schema::IndivIdOrder);
        break;
    case pgByRoster:
        learning().setIndexName(QStringLiteral("CL ID Num Order"));
        brNamesEnteredMemo->clear();
        break;
    case pgDefine: topics().setIndexName(SequenceOrder); break;
    case pgPrint: PrintPage->PageEntered(); break;
    default: break;
    }
    markingMode_ = page;
}

// ---------------------------------------------------------------- By Name

std::optional<QString> TLearningForm::ChosenExperience() const
{
    if (!learning().isFiltered() || bnExperienceFilterCombo->currentIndex() < 0)
        return std::nullopt;
    return bnExperienceFilterCombo->currentText();
}

void TLearningForm::bnExperienceFilterComboCloseUp()
{
    if (bnExperienceFilterCombo->currentIndex() < 0)
        return;
    learning().setFilter(Filter::where(LearningExperienceField, Op::Equal, bnExperienceFilterCombo->currentText()));
    learning().setFiltered(true);
    learning().first();
    bnCreateAllTopicsButton->setEnabled(true);
}

void TLearningForm::bnShowAllExperiencesButtonClick()
{
    bnExperienceFilterCombo->setCurrentIndex(-1);
    learning().setFiltered(false);
    bnCreateAllTopicsButton->setEnabled(false);
}

void TLearningForm::bnCreateAllTopicsButtonClick()
{
    const std::optional<QString> experience = ChosenExperience();
    const std::optional<qint32> person = CurrentIndivId();
    if (!experience || !person)
        return;
    learning().checkBrowseMode();
    CreateEntryForEachTopic(connection_, *person, *experience);
    learning().first();
}

void TLearningForm::bnDeleteTopicsClick()
{
    const std::optional<qint32> person = CurrentIndivId();
    if (!person)
        return;
    const std::optional<QString> experience = ChosenExperience();
    const QString question = experience
        ? QStringLiteral("Do you wish to delete all topics of the\rselected learning experience for this name?")
        : QStringLiteral("Do you wish to delete ALL learning\rexperience topics for the selected name?");
    if (!qel::ui::prompts().askIrreversible(TLearningForm::Caption, question))
        return;
    learning().cancel();
    DeleteLearningRows(connection_, *person, experience);
}

void TLearningForm::bnSortComboChange()
{
    static const QStringList orders{SequenceOrder, QStringLiteral("Experience Date Order"),
                                    QStringLiteral("Experience Date Desc Order"), QStringLiteral("Teacher Order")};
    const int choice = bnSortCombo->currentIndex();
    if (choice >= 0 && choice < orders.size())
        learning().setIndexName(orders[choice]);
}

void TLearningForm::bnLearningGridTitleButtonClick(const QString& field)
{
    if (field.compare(DateField, Qt::CaseInsensitive) != 0)
        return;
    const bool ascending = learning().indexName().compare(QStringLiteral("Experience Date Order"), Qt::CaseInsensitive) == 0;
    learning().setIndexName(ascending ? QStringLiteral("Experience Date Desc Order") : QStringLiteral("Experience Date Order"));
}

void TLearningForm::ExperienceChosen()
{
    changingRow_ = true;
    for (const QString& field : {TopicField, TeacherField, DateField, ResponseField})
        learning().setValue(field, QVariant());
    changingRow_ = false;
}

void TLearningForm::TopicChosen()
{
    const auto found = FindTemplate(connection_, learning().value(LearningExperienceField).toString());
    if (!found)
        return;
    const QString topic = learning().value(TopicField).toString().trimmed();
    for (const LearningTopic& each : TemplateTopics(connection_, found->id)) {
        if (each.topic != topic)
            continue;
        changingRow_ = true;
        learning().setValue(TeacherField, each.teacher);
        learning().setValue(DateField, each.date ? QVariant(*each.date) : QVariant());
        changingRow_ = false;
        return;
    }
}

QStringList TLearningForm::RowResponses() const
{
    if (!learning().hasRecord())
        return {};
    const auto found = FindTemplate(connection_, learning().value(LearningExperienceField).toString());
    return found ? ResponseLines(found->response) : QStringList();
}

void TLearningForm::bnTeacherLookupDropDown()
{
    // Cancelling the lookup leaves the teacher as it was.
    const std::optional<LookupChoice> chosen = LookupIndividual();
    if (!chosen || !Individuals().hasRecord())
        return;
    if (!learning().isEditing())
        learning().edit();
    learning().setValue(TeacherField, chosen->name.left(30));
}

void TLearningForm::focusLearningGrid(const QString& field)
{
    QTimer::singleShot(0, bnLearningGrid, [this, field] {
        const int column = bnLearningGrid->dataModel()->columnOf(field);
        const int row = std::max(0, bnLearningGrid->currentIndex().row());
        bnLearningGrid->setCurrentIndex(bnLearningGrid->model()->index(row, column));
        bnLearningGrid->setFocus();
    });
}

void TLearningForm::AddName(bool newFamily)
{
    guarded([&] {
        QuickNameEntry(newFamily);
        peopleByName();
    });
    bnNames->FocusSearch();
}

void TLearningForm::bnPrintClick()
{
    if (!Individuals().hasRecord())
        return;
    learning().checkBrowseMode();
    QList<LearningRow> rows;
    for (int row = 0; row < learning().recordCount(); ++row) {
        auto text = [&](const char* field) {
            return learning().valueAt(row, learning().fieldIndex(QString::fromLatin1(field)).value()).toString().trimmed();
        };
        LearningRow entry;
        entry.experience = text("Experience");
        entry.topic = text("Topic");
        entry.teacher = text("Teacher");
        const QVariant date = learning().valueAt(row, learning().fieldIndex(DateField).value());
        if (!date.isNull() && date.toDate().isValid())
            entry.date = date.toDate();
        entry.response = text("Response");
        entry.comments = learning().valueAt(row, learning().fieldIndex(QStringLiteral("Comments")).value()).toString();
        rows.append(entry);
    }
    PrintPage->PrintPerson(personName(Individuals()), ChosenExperience(), rows, bnIncludeCommentsCheck->isChecked(),
                           bnShadeSpin->value());
}

// ---------------------------------------------------------------- By Experience and By Roster

void TLearningForm::fillTopicBox(QComboBox* box, const QString& experience)
{
    const QSignalBlocker quiet(box);
    box->clear();
    if (const auto found = FindTemplate(connection_, experience))
        for (const LearningTopic& topic : TemplateTopics(connection_, found->id))
            box->addItem(topic.topic);
    box->setCurrentIndex(-1);
}

void TLearningForm::topicChosen(QComboBox* experience, QComboBox* topic, QLineEdit* teacher, qel::ui::DateEdit* date,
                                QComboBox* response)
{
    const auto found = FindTemplate(connection_, experience->currentText());
    if (!found)
        return;
    for (const LearningTopic& each : TemplateTopics(connection_, found->id)) {
        if (each.topic != topic->currentText())
            continue;
        teacher->setText(each.teacher);
        date->setDate(each.date.value_or(QDate()));
        break;
    }
    const QSignalBlocker quiet(response);
    const QString typed = response->currentText();
    response->clear();
    response->addItems(ResponseLines(found->response));
    response->setCurrentIndex(-1);
    response->setEditText(typed);
}

void TLearningForm::beExpLookupCloseUp()
{
    fillTopicBox(beTopicLookup, beExpLookup->currentText());
    beTeacherEdit->clear();
    beDateEdit->setDate(QDate());
    beResponseCombo->clear();
    beResponseCombo->setEditText(QString());
    beNamesEnteredMemo->clear();
}

void TLearningForm::beTopicLookupCloseUp()
{
    topicChosen(beExpLookup, beTopicLookup, beTeacherEdit, beDateEdit, beResponseCombo);
    beNamesEnteredMemo->clear();
}

void TLearningForm::beTeacherEditDropDown()
{
    if (const std::optional<LookupChoice> chosen = LookupIndividual()) {
        beTeacherEdit->setText(chosen->name.left(30));
        beNamesEnteredMemo->clear();
    }
}

bool TLearningForm::mayMark(const QString& experience, const QString& topic)
{
    if (!experience.isEmpty() && !topic.isEmpty())
        return true;
    qel::ui::prompts().information(TLearningForm::Caption, BothNeeded);
    return false;
}

qel::modules::LearningValues TLearningForm::ExperienceValues() const
{
    return {beExpLookup->currentText(), beTopicLookup->currentText(), beTeacherEdit->text().trimmed(),
            dateOf(beDateEdit), beResponseCombo->currentText().trimmed()};
}

qel::modules::LearningValues TLearningForm::RosterValues() const
{
    return {brExpLookup->currentText(), brTopicLookup->currentText(), brTeacherEdit->text().trimmed(),
            dateOf(brDateEdit), brResponseCombo->currentText().trimmed()};
}

void TLearningForm::beMarkForExperienceButtonClick()
{
    const LearningValues values = ExperienceValues();
    if (!mayMark(values.experience, values.topic) || !Individuals().hasRecord() || beNames->MatchesNobody())
        return;
    changingRow_ = true;
    const auto done = qScopeGuard([this] { changingRow_ = false; });
    learning().append();
    learning().setValue(LearningExperienceField, values.experience);
    learning().setValue(TopicField, values.topic);
    learning().setValue(TeacherField, values.teacher);
    learning().setValue(DateField, values.date ? QVariant(*values.date) : QVariant());
    learning().setValue(ResponseField, values.response);
    try {
        learning().post();
    } catch (const qel::db::Error&) {
        learning().cancel();
        throw;
    }
    appendLine(beNamesEnteredMemo, personName(Individuals()));
    Individuals().next();
    beNames->ClearSearchKeepRow();
    beNames->FocusSearch();
}

void TLearningForm::beFindNamesButtonClick()
{
    const qel::ui::HourglassCursor wait;
    const QStringList names = FindNamesAlreadyEntered(connection_, ExperienceValues());
    beNamesEnteredMemo->setPlainText(names.join(QLatin1Char('\n')));
    beNames->FocusSearch();
}

void TLearningForm::brExpLookupCloseUp()
{
    fillTopicBox(brTopicLookup, brExpLookup->currentText());
    brTeacherEdit->clear();
    brDateEdit->setDate(QDate());
    brResponseCombo->clear();
    brResponseCombo->setEditText(QString());
    brNamesEnteredMemo->clear();
}

void TLearningForm::brTopicLookupCloseUp()
{
    topicChosen(brExpLookup, brTopicLookup, brTeacherEdit, brDateEdit, brResponseCombo);
}

void TLearningForm::brTeacherEditDropDown()
{
    if (const std::optional<LookupChoice> chosen = LookupIndividual())
        brTeacherEdit->setText(chosen->name.left(30));
}

void TLearningForm::brGetRosterButtonClick()
{
    const LearningValues values = RosterValues();
    if (!mayMark(values.experience, values.topic)) {
        brRoster->FocusSearch();
        return;
    }
    SetRosterStatement(connection_, roster_, {values, rbSelectTeacher->isChecked(), rbSelectDate->isChecked()});
    rosterMarked_ = false;
    brRoster->setQuery(roster_, {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Suffix")});
    for (const auto& [column, chars] : {std::pair{0, 20}, {1, 20}, {2, 6}})
        brRoster->NamesList()->setColumnWidthChars(column, chars);
    brRoster->FocusSearch();
}

void TLearningForm::brMarkForRosterButtonClick()
{
    if (!roster_.isOpen() || !roster_.hasRecord() || brRoster->MatchesNobody())
        return;
    const LearningValues values = RosterValues();
    RosterMark mark;
    mark.response = values.response;
    if (rbSaveTeacher->isChecked())
        mark.teacher = values.teacher;
    if (rbSaveDate->isChecked())
        mark.date = values.date;
    if (!rosterMarked_ && !MayReplaceEarlierMarks(values)) {
        brRoster->FocusSearch();
        return;
    }
    rosterMarked_ = true;
    const QString name = personName(roster_);
    const auto place = roster_.bookmark();
    learning().checkBrowseMode();
    if (!MarkRosterRow(connection_, roster_.value(QStringLiteral("CL ID Num")).toInt(), mark))
        return;
    appendLine(brNamesEnteredMemo, name);
    if (place)
        roster_.gotoBookmark(*place);
    roster_.next();
    brRoster->ClearSearchKeepRow();
    brRoster->FocusSearch();
}

bool TLearningForm::MayReplaceEarlierMarks(const LearningValues& values)
{
    const EarlierMarks earlier = RosterEarlierMarks(
        connection_, {values, rbSelectTeacher->isChecked(), rbSelectDate->isChecked()}, rbSaveDate->isChecked());
    if (!earlier.any())
        return true;
    const QString what = earlier.dates && earlier.responses ? QStringLiteral("date and response")
                         : earlier.dates                    ? QStringLiteral("date")
                                                            : QStringLiteral("response");
    return qel::ui::prompts().askIrreversible(TLearningForm::Caption,
                                              QStringLiteral("Marking a name replaces the %1 its row of this roster holds "
                                                             "already. Go on?")
                                                  .arg(what));
}

void TLearningForm::brAddNewNameToRosterButtonClick()
{
    const LearningValues values = RosterValues();
    if (!mayMark(values.experience, values.topic)) {
        brRoster->FocusSearch();
        return;
    }
    const std::optional<LookupChoice> chosen = LookupIndividual();
    if (!chosen) {
        brRoster->FocusSearch();
        return;
    }
    {
        const qel::ui::HourglassCursor wait;
        learning().checkBrowseMode();
        if (!AddNameToRoster(connection_, chosen->indivId, values.experience)) {
            qel::ui::prompts().information(TLearningForm::Caption, QStringLiteral("That name is already associated with ")
                                                            + values.experience + QLatin1Char('.'));
        }
    }
    brGetRosterButtonClick();
}

void TLearningForm::brFindNamesButtonClick()
{
    const qel::ui::HourglassCursor wait;
    const QStringList names = FindNamesAlreadyEntered(connection_, RosterValues());
    brNamesEnteredMemo->setPlainText(names.join(QLatin1Char('\n')));
    brRoster->FocusSearch();
}

// ---------------------------------------------------------------- Define Experiences

void TLearningForm::deTeacherLookupDropDown()
{
    if (!templates().hasRecord())
        return;
    const std::optional<LookupChoice> chosen = LookupIndividual();
    if (!chosen)
        return;
    if (!topics().isEditing())
        topics().edit();
    topics().setValue(TeacherField, chosen->name.left(30));
}

void TLearningForm::deTopicGridTitleButtonClick(const QString& field)
{
    static const QList<std::pair<QString, QString>> orders{{TopicField, QStringLiteral("Topic Order")},
                                                           {TeacherField, QStringLiteral("Teacher Order")},
                                                           {DateField, QStringLiteral("Date Order")},
                                                           {QStringLiteral("Sequence"), SequenceOrder}};
    for (const auto& [column, order] : orders)
        if (column.compare(field, Qt::CaseInsensitive) == 0)
            topics().setIndexName(order);
}

void TLearningForm::TopicInserting()
{
    if (templates().isEditing())
        templates().post();
}

void TLearningForm::deEraseDataFromNamesButtonClick()
{
    if (!templates().hasRecord())
        return;
    const QString experience = templates().value(LearningExperienceField).toString().trimmed();
    const QString question = QStringLiteral("This action removes all instances of the selected\rLearning Experience "
                                            "from all names in the data file.\r\rContinue? (Yes/No)");
    if (!qel::ui::prompts().askIrreversible(TLearningForm::Caption, question, qel::ui::MessageKind::Information))
        return;
    learning().cancel();
    EraseExperience(connection_, experience);
}

} // namespace qel::modules
