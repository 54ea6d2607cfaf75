/*
 * Keeps a process-wide set of the warning texts already shown, so that each distinct message
 * reaches the user once. A ProcessState registered under "ui::showFileProblem" holds a callback
 * that empties the set.
 */
#include "platform/ui/FileProblem.h"

#include "platform/text/ProcessState.h"
#include "platform/ui/Prompts.h"

#include <QGuiApplication>
#include <QSet>

namespace qel::ui {

namespace {

// Each problem is told once a run.
QSet<QString>& shownProblems()
{
    // This is a function-local static, built on first use, so the set exists whenever any caller
    // reaches it.
    static QSet<QString> shown;
    return shown;
}

const qel::text::ProcessState fileProblemsState("ui::showFileProblem", [] { shownProblems().clear(); });

} // namespace

void showFileProblem(const QString& message)
{
    QSet<QString>& shown = shownProblems();
    if (message.isEmpty() || shown.contains(message))
        return;
    // The message is recorded before the box opens, so the same message raised again while the box
    // is still open is skipped.
    shown.insert(message);
    prompts().warning(QGuiApplication::applicationDisplayName(), message);
}

} // namespace qel::ui
