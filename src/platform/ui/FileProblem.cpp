#include "platform/ui/FileProblem.h"

#include "platform/ui/Prompts.h"

#include <QGuiApplication>
#include <QSet>

namespace qel::ui {

void showFileProblem(const QString& message)
{
    static QSet<QString> shown;
    if (message.isEmpty() || shown.contains(message))
        return;
    shown.insert(message);
    prompts().warning(QGuiApplication::applicationDisplayName(), message);
}

} // namespace qel::ui
