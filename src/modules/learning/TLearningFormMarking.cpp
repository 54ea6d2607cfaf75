// The learning window's pages "By Experience" and "By Roster": one topic of a class marked for one
// person after another, from all names or from the class's roster.

#include "modules/learning/TLearningForm.h"

#include "core/data/OpenTables.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompts.h"
#include "widgets/SearchingList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace qel::modules {

using namespace qel::core;

namespace {

// Shown by mayMark whenever experience or topic is empty.
const QString BothNeeded = QStringLiteral("You must select BOTH an Experience and a Topic.");

// An empty date box, as left by setDate(QDate()), gives no date rather than an invalid one. The
// mark then stores a null value in the date field.
std::optional<QDate> dateOf(const qel::ui::DateEdit* edit)
{
    return edit->date().isValid() ? std::optional(edit->date()) : std::nullopt;
}

// Each marked name goes on its own line at the end of the session list.
void appendLine(QPlainTextEdit* memo, const QString& line) { memo->appendPlainText(line); }

} // namespace

// Refills a topic box with the topics of the named template. If no template has that name, the box
// stays empty. Signals are blocked, so clearing and refilling the box does not count as a choice.
// Index -1 leaves no topic chosen, so the user must pick one, which fires activated.
void TLearningForm::fillTopicBox(QComboBox* box, const QString& experience)
{
    const QSignalBlocker quiet(box);
    box->clear();
    if (const auto found = FindTemplate(connection_, experience))
        for (const LearningTopic& topic : TemplateTopics(connection_, found->id))
            box->addItem(topic.topic);
    box->setCurrentIndex(-1);
}

// Looks up the experience's template again. The first topic whose name equals the chosen text
// fills in the teacher and date; a topic with no date clears the date box. If no topic matches,
// teacher and date keep what they held. If the template is not found, nothing changes.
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
    // The response box is rebuilt from the template's response text while its signals are blocked.
    // This keeps the By Experience page's currentTextChanged connection from clearing the names
    // memo. Whatever the user had typed is saved first and put back as the edit text.
    const QSignalBlocker quiet(response);
    const QString typed = response->currentText();
    response->clear();
    response->addItems(ResponseLines(found->response));
    response->setCurrentIndex(-1);
    response->setEditText(typed);
}

// A new experience invalidates everything chosen below it. Topics are refilled; teacher, date and
// response are emptied; and the names entered so far are cleared, since they were marked for the
// previous experience.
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
    // The By Experience page clears its names list on a new topic. The roster page's topic handler
    // does not.
    beNamesEnteredMemo->clear();
}

void TLearningForm::beTeacherEditDropDown()
{
    // A dismissed lookup changes nothing and keeps the list of names entered.
    if (const std::optional<LookupChoice> chosen = LookupIndividual()) {
        beTeacherEdit->setText(chosen->name.left(30));
        beNamesEnteredMemo->clear();
    }
}

bool TLearningForm::mayMark(const QString& experience, const QString& topic)
{
    // Both must be non-empty; the texts are not checked against the templates here.
    if (!experience.isEmpty() && !topic.isEmpty())
        return true;
    // Asked on Enter, while the next name may be coming: typing cannot answer it.
    qel::ui::prompts().refusal(TLearningForm::Caption, BothNeeded);
    return false;
}

qel::modules::LearningValues TLearningForm::ExperienceValues() const
{
    // Teacher and response are trimmed, while experience and topic are used exactly as shown in
    // their boxes.
    return {beExpLookup->currentText(), beTopicLookup->currentText(), beTeacherEdit->text().trimmed(),
            dateOf(beDateEdit), beResponseCombo->currentText().trimmed()};
}

qel::modules::LearningValues TLearningForm::RosterValues() const
{
    return {brExpLookup->currentText(), brTopicLookup->currentText(), brTeacherEdit->text().trimmed(),
            dateOf(brDateEdit), brResponseCombo->currentText().trimmed()};
}

// Adds one learning row for the current individual from the page's values, then moves to the next
// individual. A refusal, no current individual, or a search that matches nobody adds nothing.
void TLearningForm::beMarkForExperienceButtonClick()
{
    const LearningValues values = ExperienceValues();
    if (!mayMark(values.experience, values.topic) || !Individuals().hasRecord() || beNames->MatchesNobody())
        return;
    // While changingRow_ is set, the fieldChanged handler in wire ignores these writes, so they do
    // not set off ExperienceChosen or TopicChosen. The scope guard clears the flag on every exit,
    // including a throw.
    changingRow_ = true;
    const auto done = qScopeGuard([this] { changingRow_ = false; });
    learning().append();
    learning().setValue(LearningExperienceField, values.experience);
    learning().setValue(TopicField, values.topic);
    learning().setValue(TeacherField, values.teacher);
    learning().setValue(DateField, values.date ? QVariant(*values.date) : QVariant());
    learning().setValue(ResponseField, values.response);
    // If posting fails, the half-made row is cancelled so it does not stay in append mode. The
    // error is then rethrown to the wrapper that called this method.
    try {
        learning().post();
    } catch (const qel::db::Error&) {
        learning().cancel();
        throw;
    }
    // The name is read before the cursor moves, so the list shows the person just marked.
    appendLine(beNamesEnteredMemo, personName(Individuals()));
    Individuals().next();
    // Selecting the next row and refocusing the search box lets Enter mark person after person
    // without touching the mouse.
    beNames->ChooseCursorRow();
    beNames->FocusSearch();
}

void TLearningForm::beFindNamesButtonClick()
{
    const qel::ui::HourglassCursor wait;
    // Searches with all five current values and replaces the session list with the result, one
    // name per line.
    const QStringList names = FindNamesAlreadyEntered(connection_, ExperienceValues());
    beNamesEnteredMemo->setPlainText(names.join(QLatin1Char('\n')));
    beNames->FocusSearch();
}

void TLearningForm::brExpLookupCloseUp()
{
    // Same reset as the By Experience page, for the roster page's boxes.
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
    // Experience and topic are required before a roster can be built; on refusal, focus goes back
    // to the search box.
    const LearningValues values = RosterValues();
    if (!mayMark(values.experience, values.topic)) {
        brRoster->FocusSearch();
        return;
    }
    // The select radio buttons decide whether the teacher and date narrow the roster.
    SetRosterStatement(connection_, roster_, {values, rbSelectTeacher->isChecked(), rbSelectDate->isChecked()});
    // A new roster has not been marked yet, so its first mark asks about earlier marks again.
    rosterMarked_ = false;
    brRoster->setDataset(roster_, {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Suffix")});
    // Widths are in characters: 20 for Last Name, 20 for Goes By, 6 for Suffix.
    for (const auto& [column, chars] : {std::pair{0, 20}, {1, 20}, {2, 6}})
        brRoster->NamesList()->setColumnWidthChars(column, chars);
    // A new roster begins at its first name, which the empty box names.
    brRoster->ClearSearch();
    brRoster->FocusSearch();
}

// Marks the current roster row and steps to the next one. There must be an open roster with a
// current row, and a search that matches someone.
void TLearningForm::brMarkForRosterButtonClick()
{
    if (!roster_.isOpen() || !roster_.hasRecord() || brRoster->MatchesNobody())
        return;
    const LearningValues values = RosterValues();
    RosterMark mark;
    mark.response = values.response;
    // Teacher and date go into the mark only when their Save choice is checked; otherwise the mark
    // leaves them unset. The response is always included.
    if (rbSaveTeacher->isChecked())
        mark.teacher = values.teacher;
    if (rbSaveDate->isChecked())
        mark.date = values.date;
    // Only the first mark on a roster asks about replacing earlier marks. A "no" leaves
    // rosterMarked_ false, so the next attempt asks again. A "yes" stops any further asking until
    // Get roster runs again.
    if (!rosterMarked_ && !MayReplaceEarlierMarks(values)) {
        brRoster->FocusSearch();
        return;
    }
    rosterMarked_ = true;
    // The name and position are taken before the row is written. The roster is returned to that
    // position afterwards, so next() steps on from the marked row even if the cursor moved
    // meanwhile.
    const QString name = personName(roster_);
    const auto place = roster_.bookmark();
    learning().checkBrowseMode();
    // If the write fails, the name is not listed and the roster does not advance. rosterMarked_ is
    // already true, though.
    if (!MarkRosterRow(connection_, roster_.value(QStringLiteral("CL ID Num")).toInt(), mark))
        return;
    appendLine(brNamesEnteredMemo, name);
    if (place)
        roster_.gotoBookmark(*place);
    roster_.next();
    brRoster->ChooseCursorRow();
    brRoster->FocusSearch();
}

// Returns true without asking when the roster holds no earlier marks. Only the date and response
// kinds are counted, and whether dates count depends on Save date being checked.
bool TLearningForm::MayReplaceEarlierMarks(const LearningValues& values)
{
    const EarlierMarks earlier = RosterEarlierMarks(
        connection_, {values, rbSelectTeacher->isChecked(), rbSelectDate->isChecked()}, rbSaveDate->isChecked());
    if (!earlier.any())
        return true;
    // Names the kinds found: both give "date and response", dates alone give "date", and any other
    // case gives "response".
    const QString what = earlier.dates && earlier.responses ? QStringLiteral("date and response")
                         : earlier.dates                    ? QStringLiteral("date")
                                                            : QStringLiteral("response");
    // Asked on Enter, while the next name may be coming: typing cannot answer it.
    return qel::ui::prompts().askIrreversibleWhileTyping(
        TLearningForm::Caption,
        QStringLiteral("Marking a name replaces the %1 its row of this roster holds already. Go on?").arg(what));
}

// Adds a looked-up person to the roster of the chosen experience, then reloads the roster. The
// reload also resets rosterMarked_, so the next mark asks about earlier marks again.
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
        // A false result means the person already belongs to this experience. This is only
        // reported; the roster is reloaded either way.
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

} // namespace qel::modules
