#pragma once

#include "platform/db/Error.h"
#include "platform/ui/Prompts.h"

#include <QString>

// Runs a window's handler; a refusal of the dataset layer is shown instead of escaping the event
// loop.
template <class Action>
void RunGuarded(const QString& caption, Action&& action)
{
    try {
        action();
    } catch (const qel::db::Error& e) {
        qel::ui::prompts().error(caption, e.userMessage());
    }
}
