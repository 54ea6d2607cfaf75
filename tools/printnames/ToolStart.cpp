/*
 * Holds the startup steps the printing tools share: choosing the offscreen platform when there is
 * no display, opening a data folder's set read-only with the schema's tables declared, and turning
 * an exception into the text a tool prints. OpenToolDataSet writes each failure to the given
 * stream and returns false instead of throwing, so callers only test its result.
 */
#include "ToolStart.h"

#include "core/data/SetDatabase.h"
#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace SetDatabase = qel::core::SetDatabase;

void UseOffscreenWithoutDisplay()
{
    // This has to run before the application object is built, because Qt picks its platform plugin
    // then; a QT_QPA_PLATFORM the user already set is left alone.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool OpenToolDataSet(qel::db::Connection& connection, const QString& folder, QTextStream& err)
{
    // As the programs find it: a server file makes the folder a server set, else its dictionary
    // file holds the tables. The tools only read, so nothing is made in the folder.
    const QString dictionary = QDir(folder).filePath(QLatin1String(qel::core::DataDictionaryFileName));
    // The folder is a server set only if the server file beside the dictionary is a regular file;
    // otherwise the dictionary is opened as a local set.
    const bool onServer = QFileInfo(SetDatabase::ServerFilePath(dictionary)).isFile();
    const QString kind = onServer ? SetDatabase::Network : QStringLiteral("Local");
    if (!SetDatabase::Exists(dictionary, kind)) {
        err << "The folder \"" << folder << "\" holds no data-file set: neither \""
            << qel::core::DataDictionaryFileName << "\" nor \"" << SetDatabase::ServerFileName
            << "\" is there.\n";
        return false;
    }
    try {
        // Both the open and the table declaration are inside the try, so a failure in either
        // becomes a printed reason and a false result.
        SetDatabase::Open(connection, dictionary, kind, qel::db::OpenMode::ReadOnly);
        connection.declareTables(qel::core::schema::dataSetTables());
    } catch (const std::exception& error) {
        err << "The data-file set could not be opened: " << ToolErrorText(error) << "\n";
        return false;
    }
    return true;
}

QString ToolErrorText(const std::exception& error)
{
    // Database errors give their user message run through displayText; any other exception gives
    // its what() text, decoded as local 8-bit.
    if (const auto* failure = dynamic_cast<const qel::db::Error*>(&error))
        return qel::ui::displayText(failure->userMessage());
    return QString::fromLocal8Bit(error.what());
}
