#include "core/CoreDesktop.h"

#include "core/Core.h"
#include "platform/ui/Prompts.h"

#include <QDesktopServices>
#include <QUrl>

QString BrowseForFolder(const QString& title, const QString& startFolder)
{
    return qel::ui::prompts().chooseFolder(title, startFolder).value_or(QString());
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
