/*
 * Builds and runs the learning window. The constructor installs the replaceable lookup,
 * quick-entry and preferences callbacks, builds the widgets, binds the "By Name" grid to the
 * learning table and the "Define Experiences" grids to the templates and topics, and then wires
 * signals and applies rights. FormShow has to run before any page is used: it positions the
 * people, links learning to the current person, sets the sequence orders, links topics to their
 * template and opens the tables. A page change clears the learning filter, refills the experience
 * boxes from the templates and sets that page's order, while FormClose settles typed rows before
 * it closes the tables.
 */
#include "modules/learning/TLearningForm.h"

#include "modules/learning/LearningPrintPage.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/rules/StoreRules.h"
#include "core/schema/CommonNames.h"
#include "members/household/TQuickNameEntryForm.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "widgets/ChosenOwnerRows.h"
#include "widgets/RecordNavigator.h"
#include "members/lookup/NameLookups.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/GridWidth.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/TypedRows.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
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

// The field that links a topic row to its template; FormShow makes it the master link of the
// topics table.
const QString TemplateId = QStringLiteral("Learn TM ID Num");

} // namespace

Table& TLearningForm::learning() { return *Program().DM->tbLearning; }
Table& TLearningForm::templates() { return *Program().DM->tbLearningTM; }
Table& TLearningForm::topics() { return *Program().DM->tbLearningTD; }

// Both parts are trimmed, so a "Goes By" of "Ann  " and a "Last Name" of "Smith" give "Ann Smith";
// an empty "Goes By" leaves a leading space.
QString TLearningForm::personName(const qel::db::Dataset& person)
{
    return person.value(QStringLiteral("Goes By")).toString().trimmed() + QLatin1Char(' ')
           + person.value(QStringLiteral("Last Name")).toString().trimmed();
}

TLearningForm::TLearningForm(qel::db::Connection& connection, qint32 startIndivId, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
    , startIndivId_(startIndivId)
    , roster_(connection)
{
    setObjectName(QStringLiteral("LearningForm"));
    setWindowTitle(TLearningForm::Caption);
    roster_.setName(QStringLiteral("tbRosterIndiv"));
    // The default lookup reads the chosen person's names again by number, and a number that is no
    // longer found gives nothing, the same result as Cancel.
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

    // Both the "By Name" and the "By Experience" name lists get the same three columns, 20, 20 and
    // 6 characters wide.
    const QStringList nameColumns{QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Suffix")};
    for (SearchingList* list : {bnNames, beNames}) {
        list->setDataset(Individuals(), nameColumns);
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
    // Topic and response are pick columns given no items here, and the teacher cell opens the
    // individual lookup through bnTeacherLookupDropDown.
    bnLearningGrid->setPickColumn(TopicField, {}, false);
    bnLearningGrid->setLookupColumn(TeacherField, [this] { bnTeacherLookupDropDown(); });
    bnLearningGrid->setDateColumn(DateField, qel::text::pastCenturyStart());
    bnLearningGrid->setPickColumn(ResponseField, {}, true);
    // The memo edits the current learning row's "Comments", which the grid itself does not show.
    learningRow_ = std::make_unique<qel::ui::FieldBinder>(learning(), this);
    learningRow_->bind(bnCommentsMemo, QStringLiteral("Comments"));
    bnNavigator->setTable(&learning());
    KeepRowsWithChosen(*bnLearningGrid, *bnNames, bnNavigator);

    // The memo bound below edits the current template's "Response", the text that ResponseLines
    // later splits into the allowed responses.
    deExperiencesGrid->setTable(templates(), {LearningExperienceField}, {QStringLiteral("Learning Experiences")});
    deExperiencesGrid->setColumnWidthChars(LearningExperienceField, 40);
    templateRow_ = std::make_unique<qel::ui::FieldBinder>(templates(), this);
    templateRow_->bind(deResponseMemo, ResponseField);
    deNavBar1->setTable(&templates());
    // The topics grid shows only the current template's topics once FormShow links topics to
    // templates by TemplateId.
    deTopicGrid->setTable(topics(), {TopicField, TeacherField, DateField, QStringLiteral("Sequence")});
    for (const auto& [field, chars] : {std::pair{"Topic", 36}, {"Teacher", 27}, {"Date", 10}, {"Sequence", 10}})
        deTopicGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    deTopicGrid->setDateColumn(DateField, qel::text::pastCenturyStart());
    deTopicGrid->setLookupColumn(TeacherField, [this] { deTeacherLookupDropDown(); });
    topicRow_ = std::make_unique<qel::ui::FieldBinder>(topics(), this);
    topicRow_->bind(deNotesMemo, QStringLiteral("Comments"));
    deNavBar2->setTable(&topics());

    // wire and applyRights run last because they reach buttons and grids that buildWindow creates.
    wire();
    applyRights();
}

TLearningForm::~TLearningForm() = default;

// AddButton stays enabled unless TQuickNameEntryForm::AddRefusal returns a refusal for this
// connection.
void TLearningForm::applyRights()
{
    // A group that reads people only (the learning-only group) adds none.
    if (TQuickNameEntryForm::AddRefusal(connection_, false))
        AddButton->setEnabled(false);
}

void TLearningForm::FormShow()
{
    // The active module is set outside guarded, so it holds even when opening the tables fails.
    Program().ActiveModule = amLearning;
    guarded([this] {
        PrintPage->Activate();
        if (!Individuals().isOpen())
            Individuals().open();
        // Individuals loses any master link before it is positioned, so findKey and first search
        // the whole list of people.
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
        // The master links and index orders are all set before the loop that opens any table still
        // closed.
        linkLearningToPerson();
        learning().setIndexName(SequenceOrder);
        topics().setIndexName(SequenceOrder);
        topics().setMasterLink(templates(), TemplateId);
        for (Table* table : {&learning(), &templates(), &topics()})
            if (!table->isOpen())
                table->open();
        // The three experience boxes and the print page get the template experiences in their
        // order.
        fillExperiences();
    });
    // Each show starts in the "By Name" marking mode, and this is set even when the guarded work
    // failed.
    markingMode_ = pgByName;
    bnNames->FocusSearch();
}

bool TLearningForm::FormClose()
{
    // A new experience is stored before its topics, which take its number.
    if (!qel::ui::SettleTypedRows(*this, {&learning(), &templates(), &topics()}, Caption,
                                  QStringLiteral("Save the changes to the learning records?")))
        return false;
    // Runs only after the typed rows were saved or dropped; the filter is removed before closing,
    // so learning opens unfiltered on the next show.
    return guarded([this] {
        roster_.close();
        learning().setFiltered(false);
        // Topics close before templates, the table they are linked to.
        for (Table* table : {&learning(), &topics(), &templates()})
            table->close();
    });
}

bool TLearningForm::storing(SearchingList* chosenIn, const std::function<void()>& write)
{
    // A row typed in the grid of "By Name" is the chosen person's too.
    if (chosenIn)
        return StoreForChosen(*chosenIn, write, {chosenIn == bnNames ? &learning() : nullptr});
    // Without a list, an OwnerGoneError from write is noted and rethrown so guarded still handles
    // it; the names are then read again so the deleted person drops out.
    bool personGone = false;
    const bool stored = guarded([&] {
        try {
            write();
        } catch (const OwnerGoneError&) {
            personGone = true;
            throw;
        }
    });
    // The refresh is guarded on its own, so a failure there is handled apart from the write.
    if (personGone)
        guarded([] { Individuals().refresh(); });
    return stored;
}

std::optional<qint32> TLearningForm::CurrentIndivId() const
{
    // An empty name list gives nothing, and callers that need a person then do nothing.
    if (!Individuals().hasRecord())
        return std::nullopt;
    return Individuals().value(IndivIdField).toInt();
}

void TLearningForm::linkLearningToPerson()
{
    // Learning rows follow Individuals by "Indiv ID Num", so moving to another person shows that
    // person's rows.
    learning().setMasterLink(Individuals(), IndivIdField);
}

void TLearningForm::peopleByName()
{
    // Frees the names of any link and puts the list back in name order at its first name, as after
    // a quick name entry.
    Individuals().removeMasterLink();
    Individuals().setIndexName(schema::GoesByOrder);
    Individuals().first();
}

void TLearningForm::fillExperiences()
{
    // Each box keeps its current text across the refill only while that text is still an
    // experience; findText gives -1 otherwise, so the box is left with no choice. The signal
    // blocker keeps the refill from firing the box's signals.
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
    // Every page change removes the learning filter, so "By Name" again shows all of the person's
    // rows until an experience is chosen.
    learning().setFiltered(false);
    fillExperiences();
    // The roster query stays open only while "By Roster" is the page.
    if (page != pgByRoster)
        roster_.close();
    switch (page) {
    case pgByName:
        // "By Name" starts with no experience chosen, which also keeps "create all topics" off,
        // because ChosenExperience needs a choice.
        bnExperienceFilterCombo->setCurrentIndex(-1);
        bnCreateAllTopicsButton->setEnabled(false);
        learning().setIndexName(SequenceOrder);
        bnSortCombo->setCurrentIndex(soSequence);
        break;
    case pgByExperience:
        beNamesEnteredMemo->clear();
        // "By Experience" orders learning by person number, and "By Roster" orders it by the row's
        // "CL ID Num".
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
    // The marking mode is recorded after the page's setup, for every page, including those that
    // have no case.
    markingMode_ = page;
}

} // namespace qel::modules
