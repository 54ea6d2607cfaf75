/*
 * Keeps picture files for table rows in the program's pictures folder and reads them back. A row
 * stores only a plain file name. PictureFilePath and KeepPictureInFolder both check it with
 * IsPlainPictureFileName, so the name carries no folder part and no "..". KeepPictureInFolder
 * copies a chosen file in and returns the name to store. WritePicFile posts that name into the
 * row's Pic File field, and ReadPicture loads the image from a path.
 */
#include "members/pictures/PictureFile.h"

#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace qel::members {

using namespace qel::core;

bool IsPlainPictureFileName(const QString& name)
{
    // A name is refused when it is blank, holds either path separator, or contains ".." anywhere,
    // so even "a..jpg" is refused.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

std::optional<QString> PictureFilePath(const QString& picturesFolder, const QString& picFile)
{
    // An unset folder or a name with a path in it gives nothing rather than a path built from it.
    if (picturesFolder.isEmpty() || !IsPlainPictureFileName(picFile))
        return std::nullopt;
    return FileInFolder(picturesFolder, picFile);
}

PictureRead ReadPicture(const QString& path)
{
    PictureRead read;
    // An empty path, a missing file and an unreadable image all give a read whose image is null.
    // Only a failure other than a missing file fills leftOut, with its message.
    if (path.isEmpty())
        return read;
    qel::text::FileRead file = qel::text::readGuardedFile(path, PictureFileKind);
    if (!file) {
        if (!file.missing())
            read.leftOut = file.message;
        return read;
    }
    QBuffer buffer(&file.bytes);
    QImageReader reader(&buffer);
    // Auto-transform applies the orientation stored in the file, such as a photograph's EXIF
    // rotation.
    reader.setAutoTransform(true);
    read.image = reader.read();
    return read;
}

std::optional<QString> KeepPictureInFolder(const QString& chosen, int maxNameLength, const QString& caption)
{
    // Only the file name is kept; the folder the file was chosen from is dropped.
    const QString name = QFileInfo(chosen).fileName();
    // A longer name would be cut, and the cut name would never find the file again.
    if (!IsPlainPictureFileName(name) || name.size() > maxNameLength) {
        qel::ui::prompts().warning(caption, QStringLiteral("\"%1\" cannot be kept as a picture file name.").arg(name));
        return std::nullopt;
    }
    if (Program().PicturesFolder.isEmpty()) {
        qel::ui::prompts().warning(caption, QStringLiteral("No pictures folder is set for this data file set, so the\r"
                                                           "picture cannot be kept. Set one in Configuration update."));
        return std::nullopt;
    }
    const QFileInfo source(chosen);
    const QString target = FileInFolder(Program().PicturesFolder, name);
    // canonicalFilePath is empty for a file that does not exist. The source.exists() check keeps a
    // missing source from matching a missing target.
    if (source.exists() && source.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return name; // chosen from the pictures folder itself
    if (!source.isFile()) {
        qel::ui::prompts().warning(caption, QStringLiteral("The picture file\r\r%1\r\rcannot be found.").arg(chosen));
        return std::nullopt;
    }
    // Declining to replace an existing file returns nothing and leaves both files as they were.
    if (QFileInfo::exists(target)
        && !qel::ui::prompts().askIrreversible(caption,
                                               QStringLiteral("A picture named \"%1\" is already in the pictures folder.\r"
                                                              "Replace it with the picture you chose?")
                                                   .arg(name),
                                               qel::ui::MessageKind::Warning))
        return std::nullopt;
    // Copied beside the target first, so a failed copy leaves the picture there as it was.
    const QString partial = target + QStringLiteral(".copying");
    // A .copying file left from an earlier attempt is removed first, because QFile::copy does not
    // overwrite an existing file.
    QFile::remove(partial);
    QDir().mkpath(Program().PicturesFolder);
    // The steps run in order and stop at the first failure: copy to the partial file, remove any
    // old target, then rename. When a step fails, the partial copy is removed below.
    const bool copied = QFile::copy(chosen, partial) && (!QFileInfo::exists(target) || QFile::remove(target))
                        && QFile::rename(partial, target);
    if (!copied) {
        QFile::remove(partial);
        qel::ui::prompts().warning(caption, QStringLiteral("The picture could not be copied into the pictures folder\r\r%1")
                                                .arg(Program().PicturesFolder.str()));
        return std::nullopt;
    }
    return name;
}

void WritePicFile(qel::db::Table& rows, const QString& name)
{
    try {
        // A database error from edit, set or post cancels an open edit so the row is not left
        // being edited. The error is then thrown on to the caller.
        rows.edit();
        rows.fieldByName(QStringLiteral("Pic File")).setString(name);
        rows.post();
    } catch (const qel::db::Error&) {
        if (rows.isEditing())
            rows.cancel();
        throw;
    }
}

} // namespace qel::members
