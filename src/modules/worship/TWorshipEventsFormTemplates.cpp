// The worship planner's templates: an order of service loaded from one, or saved as one.

#include "modules/worship/TWorshipEventsForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "modules/worship/WorshipTemplates.h"
#include "platform/db/Table.h"

#include <QScopeGuard>

namespace qel::modules {

using namespace qel::core;
using qel::db::Table;

// Loads a chosen template into the current event and moves to its first element; nothing happens
// without an event. The templates table is open only while choosing and is closed on leaving the
// block, even by an exception. The move to the first element happens even when no template is
// chosen.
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

// Opens the templates table and its elements table for editing. On leaving, they are closed in
// reverse order, even when an exception is thrown.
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

} // namespace qel::modules
