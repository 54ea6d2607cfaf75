/*
 * Handles folder choice and training videos. Folder choices go through the shared prompts object;
 * a cancelled choice gives empty text or nothing. A training video is shown either from a web page
 * built from the program's base name or from a file in Program().VideoFolder found by base name
 * and video extension. ShowTrainingVideo chooses between them by Program().WebVideoEnabled, and
 * each path tells the user through the prompts when the video cannot be opened.
 */
#include "core/CoreDesktop.h"

#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "platform/ui/Prompts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace qel::core {

QString BrowseForFolder(const QString& title, const QString& startFolder)
{
    return qel::ui::prompts().chooseFolder(title, startFolder).value_or(QString());
}

std::optional<QString> ChooseFolderThatFits(const QString& title, const QString& startFolder, int width)
{
    const std::optional<QString> folder = qel::ui::prompts().chooseFolder(title, startFolder);
    // A cancelled choice and an empty folder are both treated as no choice.
    if (!folder || folder->isEmpty())
        return std::nullopt;
    // The folder is measured with its closing separator: for a width of 10, "C:/Data/Ab" has 10
    // characters but 11 with the added "/", so it is refused.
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
    // Any other scheme, such as file, returns false without asking the desktop to open anything.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

std::optional<QString> LocalTrainingVideoFile(const QString& folder, const QString& program)
{
    // The order of this list is the order of preference.
    static const QStringList videoTypes = {"mp4", "m4v", "webm", "mkv", "avi", "mov", "wmv", "mpg", "mpeg", "ogv"};
    if (folder.isEmpty())
        return std::nullopt;
    // completeBaseName drops only the last suffix: "FamilyNameField.exe" gives "FamilyNameField",
    // and "a.b.exe" gives "a.b".
    const QString base = QFileInfo(program).completeBaseName();
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    // The outer loop runs over the types, so when "Intro.mp4" and "Intro.avi" are both in the
    // folder, the mp4 wins whatever the order of the listing.
    for (const QString& type : videoTypes)
        for (const QFileInfo& file : files)
            if (file.completeBaseName().compare(base, Qt::CaseInsensitive) == 0
                && file.suffix().compare(type, Qt::CaseInsensitive) == 0)
                return file.filePath();
    return std::nullopt;
}

bool RunLocalTrainingVideo(const QString& program, const QString& caption)
{
    // An empty VideoFolder makes the lookup return nothing, so the user gets the "not in the video
    // folder" message.
    const std::optional<QString> video = LocalTrainingVideoFile(Program().VideoFolder, program);
    if (!video) {
        qel::ui::prompts().information(caption, QStringLiteral("The training video \"%1\" is not in the video folder\r\r%2")
                                                    .arg(QFileInfo(program).completeBaseName(), Program().VideoFolder.str()));
        return false;
    }
    // The file is handed to the desktop as a file address, so the desktop's viewer opens it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(*video))) {
        qel::ui::prompts().information(caption, QStringLiteral("The training video could not be opened:\r\r%1").arg(*video));
        return false;
    }
    return true;
}

QString OnlineTrainingVideoAddress(const QString& localProgram)
{
    // The page is named after the base name: "FamilyNameField.exe" gives "FamilyNameField.html"
    // under the fixed address.
    return QStringLiteral("https://www.velmora.com/qel2009/videos/") + QFileInfo(localProgram).completeBaseName()
         + QStringLiteral(".html");
}

void ShowTrainingVideo(const QString& localProgram, const QString& title)
{
    if (!Program().WebVideoEnabled)
        RunLocalTrainingVideo(localProgram, title); // says itself when there is no video to open
    else if (!ShowOnlineTrainingVideo(OnlineTrainingVideoAddress(localProgram)))
        qel::ui::prompts().information(title, QStringLiteral("The training video could not be opened."));
}

} // namespace qel::core
