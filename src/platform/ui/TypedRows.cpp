#include "platform/ui/TypedRows.h"

#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <algorithm>

namespace qel::ui {

bool SettleTypedRows(std::initializer_list<db::Table*> tables, const QString& caption, const QString& question,
                     bool keepable)
{
    const auto typed = [](const db::Table* table) { return table->isOpen() && table->isModified(); };
    Answer answer = Answer::No;
    if (keepable && std::any_of(tables.begin(), tables.end(), typed)) {
        answer = prompts().confirm(caption, question, Buttons::YesNoCancel);
        if (answer == Answer::Cancel)
            return false;
    }
    return runShowingErrors(caption, [&] {
        for (db::Table* table : tables) {
            if (!table->isOpen() || !table->isEditing())
                continue;
            if (answer == Answer::Yes)
                table->post();
            else
                table->cancel();
        }
    });
}

} // namespace qel::ui
