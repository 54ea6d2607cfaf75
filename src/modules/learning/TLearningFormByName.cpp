// The learning window's page "By Name": one person's learning rows, filtered, sorted, filled from
// the experience's topics, and printed.

#include "modules/learning/TLearningForm.h"

#include "modules/learning/LearningPrintPage.h"
#include "core/data/OpenTables.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/Prompts.h"
#include "widgets/SearchingList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace qel::modules {

using namespace qel::core;
using qel::db::Filter;
using qel::db::Op;

std::optional<QString> TLearningForm::ChosenExperience() const
{
    // Needs both the filter to be on and an item to be chosen: after "show all" or a page change
    // the table is unfiltered, and nothing is returned even if the box still shows text.
    if (!learning().isFiltered() || bnExperienceFilterCombo->currentIndex() < 0)
        return std::nullopt;
    return bnExperienceFilterCombo->currentText();
}

void TLearningForm::bnExperienceFilterComboCloseUp()
{
    // With no item chosen, the filter is left as it was.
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
    // Settles any pending edit of the current row before the multi-row write.
    learning().checkBrowseMode();
    // The returned count of added rows is not used, and a refusal names the person the way the
    // list shows them.
    CreateEntryForEachTopic(connection_, *person, *experience, personName(Individuals()));
    learning().first();
}

void TLearningForm::bnDeleteTopicsClick()
{
    const std::optional<qint32> person = CurrentIndivId();
    if (!person)
        return;
    const std::optional<QString> experience = ChosenExperience();
    // With an experience filter on, only that experience's rows are deleted; without one, every
    // row of the person goes. "\r" breaks the question's line.
    const QString question = experience
        ? QStringLiteral("Do you wish to delete all topics of the\rselected learning experience for this name?")
        : QStringLiteral("Do you wish to delete ALL learning\rexperience topics for the selected name?");
    if (!qel::ui::prompts().askIrreversible(TLearningForm::Caption, question))
        return;
    // Any pending edit of the current row is dropped before the rows are deleted.
    learning().cancel();
    DeleteLearningRows(connection_, *person, experience);
}

void TLearningForm::bnSortComboChange()
{
    static const QStringList orders{SequenceOrder, QStringLiteral("Experience Date Order"),
                                    QStringLiteral("Experience Date Desc Order"), QStringLiteral("Teacher Order")};
    // The combo index follows SortChoice, so 0 (soSequence) gives "Sequence Order" and 3
    // (soTeacher) gives "Teacher Order"; -1, or an index past the list, changes nothing.
    const int choice = bnSortCombo->currentIndex();
    if (choice >= 0 && choice < orders.size())
        learning().setIndexName(orders[choice]);
}

void TLearningForm::bnLearningGridTitleButtonClick(const QString& field)
{
    // Only the Date title sorts. A click from "Experience Date Order" gives the descending order,
    // and a click from any other order, "Sequence Order" included, gives the ascending one.
    if (field.compare(DateField, Qt::CaseInsensitive) != 0)
        return;
    const bool ascending = learning().indexName().compare(QStringLiteral("Experience Date Order"), Qt::CaseInsensitive) == 0;
    learning().setIndexName(ascending ? QStringLiteral("Experience Date Desc Order") : QStringLiteral("Experience Date Order"));
}

void TLearningForm::ExperienceChosen()
{
    // Choosing an experience empties the topic, teacher, date and response cells, and changingRow_
    // is true only around these writes.
    changingRow_ = true;
    for (const QString& field : {TopicField, TeacherField, DateField, ResponseField})
        learning().setValue(field, QVariant());
    changingRow_ = false;
}

void TLearningForm::TopicChosen()
{
    // The teacher and date come from the first template topic equal to the row's trimmed topic;
    // the comparison is case-sensitive. No template, or no matching topic, leaves the row
    // unchanged.
    const auto found = FindTemplate(connection_, learning().value(LearningExperienceField).toString());
    if (!found)
        return;
    const QString topic = learning().value(TopicField).toString().trimmed();
    for (const LearningTopic& each : TemplateTopics(connection_, found->id)) {
        if (each.topic != topic)
            continue;
        changingRow_ = true;
        learning().setValue(TeacherField, each.teacher);
        // A template topic without a date empties the row's date.
        learning().setValue(DateField, each.date ? QVariant(*each.date) : QVariant());
        changingRow_ = false;
        return;
    }
}

QStringList TLearningForm::RowResponses() const
{
    // Gives an empty list when there is no current row, or when the row's experience has no
    // template.
    if (!learning().hasRecord())
        return {};
    const auto found = FindTemplate(connection_, learning().value(LearningExperienceField).toString());
    return found ? ResponseLines(found->response) : QStringList();
}

void TLearningForm::bnTeacherLookupDropDown()
{
    // Cancelling the lookup leaves the teacher as it was.
    const std::optional<LookupChoice> chosen = LookupIndividual();
    // Also does nothing when no person is current.
    if (!chosen || !Individuals().hasRecord())
        return;
    // Editing starts only when the row is not already being edited.
    if (!learning().isEditing())
        learning().edit();
    // The name is cut to 30 characters, so a 34-character name keeps only its first 30.
    learning().setValue(TeacherField, chosen->name.left(30));
}

void TLearningForm::focusLearningGrid(const QString& field)
{
    // The zero-delay timer moves the grid after the current event has finished. The row is never
    // below 0, so with no current row the cell of `field` in the first row is chosen.
    QTimer::singleShot(0, bnLearningGrid, [this, field] {
        const int column = bnLearningGrid->dataModel()->columnOf(field);
        const int row = std::max(0, bnLearningGrid->currentIndex().row());
        bnLearningGrid->setCurrentIndex(bnLearningGrid->model()->index(row, column));
        bnLearningGrid->setFocus();
    });
}

void TLearningForm::AddName(bool newFamily)
{
    // Guarded, so a failure in the entry or in re-sorting is handled, and the focus returns to the
    // search either way.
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
    // Settles any pending edit before the rows are read for printing.
    learning().checkBrowseMode();
    QList<LearningRow> rows;
    // Reads every row the learning table holds at this point, in the chosen sort order and
    // narrowed by the experience filter when it is on.
    for (int row = 0; row < learning().recordCount(); ++row) {
        auto text = [&](const char* field) {
            return learning().valueAt(row, learning().fieldIndex(QString::fromLatin1(field)).value()).toString().trimmed();
        };
        LearningRow entry;
        entry.experience = text("Experience");
        entry.topic = text("Topic");
        entry.teacher = text("Teacher");
        const QVariant date = learning().valueAt(row, learning().fieldIndex(DateField).value());
        // A null or invalid date stays unset, so that row prints without a date.
        if (!date.isNull() && date.toDate().isValid())
            entry.date = date.toDate();
        entry.response = text("Response");
        // Comments are kept as stored, not trimmed like the other texts.
        entry.comments = learning().valueAt(row, learning().fieldIndex(QStringLiteral("Comments")).value()).toString();
        rows.append(entry);
    }
    PrintPage->PrintPerson(personName(Individuals()), ChosenExperience(), rows, bnIncludeCommentsCheck->isChecked(),
                           bnShadeSpin->value());
}

} // namespace qel::modules
