/*
 * Runs FormShow, guarded, on the first show only; done() closes the dialog only when FormClose
 * agrees.
 */
#include "platform/ui/ActivatedDialog.h"

#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

namespace qel::ui {

bool ActivatedDialog::guarded(const std::function<void()>& action)
{
    return qel::ui::runShowingErrors(windowTitle(), action);
}

void ActivatedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent fires on every show, including a show after a hide, so shown_ keeps FormShow to
    // once.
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

} // namespace qel::ui
