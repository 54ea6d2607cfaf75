#include "members/pictures/PictureFile.h"

#include "core/CoreRoutines.h"

using namespace qel::core;

bool IsPlainPictureFileName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

std::optional<QString> PictureFilePath(const QString& picturesFolder, const QString& picFile)
{
    if (picturesFolder.isEmpty() || !IsPlainPictureFileName(picFile))
        return std::nullopt;
    return FileInFolder(picturesFolder, picFile);
}
