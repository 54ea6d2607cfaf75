#include "core/CoreDesktop.h"

#include "core/Core.h"
#include "platform/ui/Prompts.h"

#include <QDesktopServices>
#include <QUrl>

QString BrowseForFolder(const QString& title, const QString& startFolder)
{
    return qel::ui::prompts().chooseFolder(title, startFolder).value_or(QString());
}

std::optional<QString> ChooseFolderThatFits(const QString& title, const QString& startFolder, int width)
{
    const std::optional<QString> folder = qel::ui::prompts().chooseFolder(title, startFolder);
    if (!folder || folder->isEmpty())
        return std::nullopt;
    if (AddTrailingBackslash(*folder).size() > width) {
        qel::ui::prompts().warning(QStringLiteral("Warning"),
                                   QStringLiteral("The folder you chose has more than %1 characters.\r"
                                                  "Please choose a folder with a shorter path.")
                                       .arg(width));
        return std::nullopt;
    }
    return folder;
}

bool ShowOnlineTrainingVideo(const QString& address)
{
    // fromUserInput percent-encodes blanks and other characters an address may carry.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

bool RunLocalTrainingVideo(const QString& fileName)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(FileInFolder(VideoFolder, fileName)));
}
