/*
 * Runs FormShow once, on first show, and lets FormClose veto closing. Dataset errors are shown
 * with the window title.
 */
#include "members/widgets/ActivatedDialog.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompts.h"

bool ActivatedDialog::guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const qel::db::Error& error) {
        // A refusal without a message has already told the user why.
        if (!error.userMessage().isEmpty())
            qel::ui::prompts().error(windowTitle(), error.userMessage());
        return false;
    }
}

void ActivatedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // shown_ is set before FormShow runs, so a FormShow that fails is not retried on later shows.
    if (shown_)
        return;
    shown_ = true;
    guarded([this] { FormShow(); });
}

void ActivatedDialog::done(int result)
{
    if (!FormClose())
        return;
    QDialog::done(result);
}
