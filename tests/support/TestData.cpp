/*
 * Shared test helpers: the tests folder of the source tree, today's date as text, and whole-file
 * reads and writes.
 */
#include "TestData.h"

#include <QDate>
#include <QFile>
#include <QtGlobal>

namespace qel::test {

QString testSourceDir()
{
    // A set environment variable wins; the build-time default applies only when it is unset.
    return qEnvironmentVariable("QEL_TEST_SOURCE_DIR", QStringLiteral(QEL_TEST_SOURCE_DIR_DEFAULT));
}

QString todayText()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace qel::test
