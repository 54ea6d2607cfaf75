// The histories of the worship events' names and locations: cleared, or edited as a list.

#include "modules/worship/TWorshipEventsForm.h"

#include "platform/ui/EditableGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/Prompts.h"

namespace qel::modules {

// The box's history and the grid's pick list for the same column are both cleared, so they stay in
// step.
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

// Lets the user edit a box's history list; a cancelled edit changes nothing. Even when saving
// fails, the binder is refreshed and the grid's pick list is set from the items the box actually
// holds.
void TWorshipEventsForm::UpdateHistory(qel::ui::HistoryComboBox* box, const QString& caption)
{
    if (const auto edited = EditHistory(caption, box->historyItems())) {
        if (!box->setHistoryItems(*edited))
            qel::ui::prompts().error(TWorshipEventsForm::Caption, QStringLiteral("The history list could not be saved."));
        eventBinder_->refresh();
        // Only the two history boxes are passed here, so any box other than the name box maps to
        // the location column.
        EventsGrid->setPickColumn(box == EventNameEdit ? QStringLiteral("Event Name") : QStringLiteral("Event Location"),
                                  box->historyItems());
    }
}

} // namespace qel::modules
