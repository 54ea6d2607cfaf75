// The learning window's page "Define Experiences": the templates, their topics, and an experience
// erased from every name.

#include "modules/learning/TLearningForm.h"

#include "platform/db/Table.h"
#include "platform/ui/Prompts.h"

namespace qel::modules {

// Does nothing unless a template row is current, or if the lookup is dismissed. It opens the topic
// row for editing only when it is not already being edited. The chosen name is cut to 30
// characters, the same limit the marking pages' teacher boxes use.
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
    // Pairs each grid column title with the index that sorts the topics by it. The Sequence column
    // maps to the shared SequenceOrder rather than a literal.
    static const QList<std::pair<QString, QString>> orders{{TopicField, QStringLiteral("Topic Order")},
                                                           {TeacherField, QStringLiteral("Teacher Order")},
                                                           {DateField, QStringLiteral("Date Order")},
                                                           {QStringLiteral("Sequence"), SequenceOrder}};
    // Titles are matched without regard to case. A title not in the list leaves the current order
    // unchanged.
    for (const auto& [column, order] : orders)
        if (column.compare(field, Qt::CaseInsensitive) == 0)
            topics().setIndexName(order);
}

void TLearningForm::TopicInserting()
{
    // Called from the topic navigator before an insert. An unsaved edit of the template is posted
    // first, so the new topic is not inserted while its template is still being edited.
    if (templates().isEditing())
        templates().post();
}

void TLearningForm::deEraseDataFromNamesButtonClick()
{
    if (!templates().hasRecord())
        return;
    // The experience name is trimmed before it is used to find what to erase.
    const QString experience = templates().value(LearningExperienceField).toString().trimmed();
    const QString question = QStringLiteral("This action removes all instances of the selected\rLearning Experience "
                                            "from all names in the data file.\r\rContinue? (Yes/No)");
    if (!qel::ui::prompts().askIrreversible(TLearningForm::Caption, question, qel::ui::MessageKind::Information))
        return;
    // Any pending edit in the learning dataset is dropped before the erase runs.
    learning().cancel();
    EraseExperience(connection_, experience);
}

} // namespace qel::modules
