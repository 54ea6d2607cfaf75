#include "platform/ui/ErrorBox.h"

#include "platform/text/ProcessState.h"

#include <QElapsedTimer>
#include <QScopeGuard>

namespace qel::ui {

std::optional<QString> errorText(const db::Error& error)
{
    db::logError(error);
    if (error.kind() == db::ErrorKind::Declined)
        return std::nullopt;
    if (error.userMessage().isEmpty())
        return QStringLiteral("The data file refused this change.");
    return error.userMessage();
}

namespace {

// One outage of the server is told once: the failures that come while its box is up, or just
// after it (the rest of the same action), go to the log only.
constexpr qint64 OutageQuietMs = 500;
bool outageBoxUp = false;
QElapsedTimer sinceOutageBox;
const qel::text::ProcessState outageBoxState("ui::showError (an outage told once)", [] {
    outageBoxUp = false;
    sinceOutageBox.invalidate();
});

// Shows the text of `error` through `show`; an outage of the server is told once, as an error.
template <class Show>
void showErrorText(const QString& caption, const db::Error& error, Show&& show)
{
    const std::optional<QString> text = errorText(error);
    if (!text)
        return;
    if (dynamic_cast<const db::UnreachableError*>(&error)) {
        if (outageBoxUp || (sinceOutageBox.isValid() && sinceOutageBox.elapsed() < OutageQuietMs))
            return;
        outageBoxUp = true;
        const auto done = qScopeGuard([] {
            outageBoxUp = false;
            sinceOutageBox.start();
        });
        prompts().error(caption, *text);
        return;
    }
    show(*text);
}

} // namespace

void showError(const QString& caption, const db::Error& error, MessageKind kind)
{
    showErrorText(caption, error, [&](const QString& text) {
        switch (kind) {
        case MessageKind::Warning: prompts().warning(caption, text); break;
        case MessageKind::Information: prompts().information(caption, text); break;
        case MessageKind::Error:
        case MessageKind::Confirmation: prompts().error(caption, text); break;
        }
    });
}

void showRefusal(const QString& caption, const db::Error& error)
{
    showErrorText(caption, error, [&](const QString& text) { prompts().refusal(caption, text); });
}

} // namespace qel::ui
