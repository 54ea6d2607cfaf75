#pragma once

// The one way a window shows a refusal of the dataset layer (a failed open, post, delete, move or
// a before-event's refusal): catch it, show it under the window's caption, carry on.

#include "platform/db/Error.h"
#include "platform/ui/Prompts.h"

#include <QString>

#include <optional>
#include <utility>

namespace qel::ui {

// What a box shows for `error`: its user message, or a plain sentence when it has none (a box is
// never empty). Nothing when the user declined a before-event's question: they gave the answer.
// The driver message and statement go to the log, never into the text.
std::optional<QString> errorText(const db::Error& error);

// Shows `error` under `caption`, as an error unless `kind` says otherwise; the driver message and
// statement go to the log.
void showError(const QString& caption, const db::Error& error, MessageKind kind = MessageKind::Error);
// Shows `error` under `caption` in the refusal box (Prompts::refusal): a refusal of what the user
// was typing, raised while the keys may still be coming.
void showRefusal(const QString& caption, const db::Error& error);

namespace detail {
template <class Action, class Show>
bool runShowing(Action&& action, Show&& show)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const db::Error& error) {
        show(error);
        return false;
    }
}
} // namespace detail

// Runs `action`; a dataset error is shown under `caption` instead of escaping the event loop.
// True when the action ran through.
template <class Action>
bool runShowingErrors(const QString& caption, Action&& action, MessageKind kind = MessageKind::Error)
{
    return detail::runShowing(std::forward<Action>(action),
                              [&](const db::Error& error) { showError(caption, error, kind); });
}

// As runShowingErrors, for an action that stores what the user typed: a refusal comes in the
// refusal box, so that keys typed on neither answer it nor land in the window.
template <class Action>
bool runShowingRefusals(const QString& caption, Action&& action)
{
    return detail::runShowing(std::forward<Action>(action), [&](const db::Error& error) { showRefusal(caption, error); });
}

} // namespace qel::ui
