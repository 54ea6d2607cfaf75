#include "platform/ui/ErrorBox.h"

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

void showError(const QString& caption, const db::Error& error, MessageKind kind)
{
    const std::optional<QString> text = errorText(error);
    if (!text)
        return;
    switch (kind) {
    case MessageKind::Warning: prompts().warning(caption, *text); break;
    case MessageKind::Information: prompts().information(caption, *text); break;
    case MessageKind::Error:
    case MessageKind::Confirmation: prompts().error(caption, *text); break;
    }
}

} // namespace qel::ui
