// Makes the data template: an empty data-file set database zipped as QEL2009Data.Zip.
//   maketemplate <output zip>
// The password of the default user comes from the environment variable QEL_ADMIN_PASSWORD, so that
// it never shows in a command line.

#include "core/schema/NewDataSet.h"
#include "core/setmaint/NewDataSetDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/zip/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

using namespace qel::core;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: maketemplate <output zip>\n";
        return 2;
    }
    const QString output = args.at(1);
    const QString password = qEnvironmentVariable("QEL_ADMIN_PASSWORD");

    QTemporaryDir work;
    if (!work.isValid()) {
        err << "cannot create a temporary folder\n";
        return 1;
    }
    try {
        qel::db::Connection connection;
        connection.openSqlite(work.filePath(QString::fromLatin1(DataDictionaryFileName)));
        CreateDataSetDatabase(connection, password);
        connection.close();
    } catch (const qel::db::Error& e) {
        err << e.userMessage() << "\n" << e.driverMessage() << "\n" << e.sql() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }

    // Written beside the target and renamed, so a failed run never leaves half a template.
    const QString partial = output + QStringLiteral(".part");
    QFile::remove(partial);
    const auto zipped = qel::zip::ZipArchive::addFiles(partial, work.path(), {QString::fromLatin1(DataDictionaryFileName)});
    if (!zipped.ok() || zipped.itemsDone != 1) {
        err << "cannot write the template: " << zipped.error << "\n";
        QFile::remove(partial);
        return 1;
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        err << "cannot move the template to " << output << "\n";
        return 1;
    }
    return 0;
}
