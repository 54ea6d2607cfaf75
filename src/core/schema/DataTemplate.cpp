/*
 * Finds the data template file by checking SystemDir first and then the program's own folder,
 * returning the first real file or an empty string.
 */
#include "DataTemplate.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/schema/NewDataSet.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qel::core {

QString DataTemplatePath()
{
    const QString name = QString::fromLatin1(DataTemplateFileName);
    for (const QString& folder : {Program().SystemDir.str(), QCoreApplication::applicationDirPath()}) {
        const QString path = FileInFolder(folder, name);
        // A folder that is empty is skipped, so only a file under a named folder counts.
        if (!folder.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace qel::core
