#include "ToolStart.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"

#include <QDir>

#include <exception>

void UseOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool OpenToolDataSet(qel::db::Connection& connection, const QString& folder, QTextStream& err)
{
    try {
        connection.openSqlite(QDir(folder).filePath(QStringLiteral("QEL2009.ADD")));
        connection.declareTables(qel::core::schema::dataSetTables());
    } catch (const std::exception& error) {
        err << "The data-file set could not be opened: " << error.what() << "\n";
        return false;
    }
    return true;
}
