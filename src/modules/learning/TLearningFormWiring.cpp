// What each control of the learning window sets going, and the rules' requests it follows.

#include "modules/learning/TLearningForm.h"

#include "core/preferences/TPreferencesForm.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RecordRulesNotifier.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;

// Connects every control. Each handler runs inside guarded or storing. storing is handed the names
// list of its page, or nullptr for the roster's add button.
void TLearningForm::wire()
{
    connect(LearningNotebook, &QTabWidget::currentChanged, this,
            [this](int page) { guarded([=, this] { LearningNotebookPageChanged(page); }); });
    // By Name
    connect(bnExperienceFilterCombo, &QComboBox::activated, this, [this] { guarded([this] { bnExperienceFilterComboCloseUp(); }); });
    connect(bnShowAllExperiencesButton, &QPushButton::clicked, this, [this] { guarded([this] { bnShowAllExperiencesButtonClick(); }); });
    connect(bnCreateAllTopicsButton, &QPushButton::clicked, this, [this] { storing(bnNames, [this] { bnCreateAllTopicsButtonClick(); }); });
    connect(bnDeleteTopics, &QPushButton::clicked, this, [this] { guarded([this] { bnDeleteTopicsClick(); }); });
    connect(bnSortCombo, &QComboBox::activated, this, [this] { guarded([this] { bnSortComboChange(); }); });
    connect(bnLearningGrid, &qel::ui::EditableGrid::titleClicked, this,
            [this](const QString& field) { guarded([&] { bnLearningGridTitleButtonClick(field); }); });
    // Before a cell is edited, the grid gets the pick list for that column. The experience column
    // lists every template. The topic column lists the topics of the template named in the current
    // learning row, and is empty if that name matches no template. The response column gets
    // RowResponses. Other columns get no list.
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
        // Reacts only to user edits on the By Name page. Writes made while changingRow_ is set,
        // any other marking mode, and changes outside editing are all ignored.
        if (changingRow_ || markingMode_ != pgByName || !learning().isEditing())
            return;
        const QString name = learning().fields().at(field).name;
        if (name == LearningExperienceField)
            ExperienceChosen();
        else if (name == TopicField)
            TopicChosen();
    });
    connect(bnPrintButton, &QPushButton::clicked, this, [this] { guarded([this] { bnPrintClick(); }); });
    // The event filter turns a double-click on the shading box into opening the preferences.
    bnShadeSpin->installEventFilter(this);
    connect(&RuleRequests(), &RecordRulesNotifier::LearningRowInserted, this, [this] {
        // After the rules insert a learning row, the By Name page puts the cursor in its
        // experience column.
        if (markingMode_ == pgByName)
            focusLearningGrid(LearningExperienceField);
    });
    connect(&RuleRequests(), &RecordRulesNotifier::LearningExperienceInserted, this, [this] {
        // The zero-delay timer runs after the current insert finishes in the event loop. With the
        // grid as the context object, the call is dropped if the grid is gone by then.
        QTimer::singleShot(0, deExperiencesGrid, [this] {
            deExperiencesGrid->setFocus();
        });
    });
    connect(&RuleRequests(), &RecordRulesNotifier::LearningTopicInserted, this, [this] {
        QTimer::singleShot(0, deTopicGrid, [this] {
            const int column = deTopicGrid->dataModel()->columnOf(TopicField);
            // With no current row, row() is -1, so max sends the cursor to row 0; the column is
            // the topic column.
            deTopicGrid->setCurrentIndex(deTopicGrid->model()->index(std::max(0, deTopicGrid->currentIndex().row()), column));
            deTopicGrid->setFocus();
        });
    });

    // By Experience
    connect(beExpLookup, &QComboBox::activated, this, [this] { guarded([this] { beExpLookupCloseUp(); }); });
    connect(beTopicLookup, &QComboBox::activated, this, [this] { guarded([this] { beTopicLookupCloseUp(); }); });
    // Changing any value the next mark would use empties the list of names entered, since those
    // names were marked with the old values.
    connect(beTeacherEdit, &QLineEdit::textEdited, beNamesEnteredMemo, &QPlainTextEdit::clear);
    connect(beDateEdit, &qel::ui::DateEdit::dateChanged, beNamesEnteredMemo, &QPlainTextEdit::clear);
    connect(beResponseCombo, &QComboBox::currentTextChanged, beNamesEnteredMemo, &QPlainTextEdit::clear);
    connect(beMarkForExperienceButton, &QPushButton::clicked, this, [this] { storing(beNames, [this] { beMarkForExperienceButtonClick(); }); });
    // Enter in the search box and a double-click in the list mark the person just like the button
    // does.
    connect(beNames->SearchEdit(), &QLineEdit::returnPressed, this, [this] { storing(beNames, [this] { beMarkForExperienceButtonClick(); }); });
    connect(beNames->NamesList(), &QAbstractItemView::doubleClicked, this, [this] { storing(beNames, [this] { beMarkForExperienceButtonClick(); }); });
    connect(beFindNamesButton, &QPushButton::clicked, this, [this] { guarded([this] { beFindNamesButtonClick(); }); });

    // By Roster
    connect(brExpLookup, &QComboBox::activated, this, [this] { guarded([this] { brExpLookupCloseUp(); }); });
    connect(brTopicLookup, &QComboBox::activated, this, [this] { guarded([this] { brTopicLookupCloseUp(); }); });
    connect(brGetRosterButton, &QPushButton::clicked, this, [this] { guarded([this] { brGetRosterButtonClick(); }); });
    connect(brMarkForRosterButton, &QPushButton::clicked, this, [this] { guarded([this] { brMarkForRosterButtonClick(); }); });
    // The roster page also marks on Enter or double-click, but through guarded rather than
    // storing.
    connect(brRoster->SearchEdit(), &QLineEdit::returnPressed, this, [this] { guarded([this] { brMarkForRosterButtonClick(); }); });
    connect(brRoster->NamesList(), &QAbstractItemView::doubleClicked, this, [this] { guarded([this] { brMarkForRosterButtonClick(); }); });
    connect(brAddNewNameToRosterButton, &QPushButton::clicked, this, [this] { storing(nullptr, [this] { brAddNewNameToRosterButtonClick(); }); });
    connect(brFindNamesButton, &QPushButton::clicked, this, [this] { guarded([this] { brFindNamesButtonClick(); }); });
    // F4 or a double-click in either teacher box opens the name lookup; eventFilter handles both.
    for (QLineEdit* teacher : {beTeacherEdit, brTeacherEdit})
        teacher->installEventFilter(this);

    // Define Experiences
    connect(deTopicGrid, &qel::ui::EditableGrid::titleClicked, this,
            [this](const QString& field) { guarded([&] { deTopicGridTitleButtonClick(field); }); });
    deNavBar2->setBeforeAction([this](RecordNavigator::Button button) {
        // Only an insert is intercepted. guarded's result then decides whether the insert goes
        // ahead; every other button proceeds.
        if (button == RecordNavigator::nbInsert)
            return guarded([this] { TopicInserting(); });
        return true;
    });
    connect(deEraseDataFromNamesButton, &QPushButton::clicked, this, [this] { guarded([this] { deEraseDataFromNamesButtonClick(); }); });
}

// Routes the two teacher boxes' lookup gestures and the shading box's double-click. Everything
// else goes to the base dialog's filter.
bool TLearningForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool teacherBox = watched == beTeacherEdit || watched == brTeacherEdit;
    // The cast to QKeyEvent runs only once the type has been checked as KeyPress, because && stops
    // at the first false.
    const bool dropDown = event->type() == QEvent::MouseButtonDblClick
                          || (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4);
    if (teacherBox && dropDown) {
        guarded([&] { watched == beTeacherEdit ? beTeacherEditDropDown() : brTeacherEditDropDown(); });
        // Returning true consumes the event, so the line edit does not also act on the
        // double-click or F4.
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == bnShadeSpin) {
        EditPreferences(TPreferencesForm::LineShadingPage);
        return true;
    }
    return ActivatedDialog::eventFilter(watched, event);
}

} // namespace qel::modules
