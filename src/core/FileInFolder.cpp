/*
 * Joins a folder and a file name with one separator, adding "/" only when the folder ends in
 * neither "/" nor "\". When the exact path is missing, it looks for a file, hidden ones included,
 * whose name differs only in case.
 */
#include "core/FileInFolder.h"

#include <QDir>
#include <QFileInfo>

namespace qel::core {

QString AddTrailingBackslash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

QString FileInFolder(const QString& folder, const QString& name)
{
    return AddTrailingBackslash(folder) + name;
}

QString ExistingFileInFolder(const QString& folder, const QString& name)
{
    const QString exact = FileInFolder(folder, name);
    if (folder.isEmpty() || QFileInfo::exists(exact))
        return exact;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : names)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return FileInFolder(folder, entry);
    return exact;
}

} // namespace qel::core
