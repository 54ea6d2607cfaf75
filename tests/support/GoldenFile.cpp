/*
 * References live under testSourceDir(). The text form compares its UTF-8 bytes, so both forms
 * reach the same byte comparison.
 */
#include "support/GoldenFile.h"

#include "support/TestData.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qel::test {

void expectGolden(const QString& relativePath, const QString& actual)
{
    expectGoldenBytes(relativePath, actual.toUtf8());
}

void expectGoldenBytes(const QString& relativePath, const QByteArray& actual)
{
    const QString path = QDir(testSourceDir()).filePath(relativePath);
    // On a first run the folders are made and the actual bytes become the reference, and the test
    // stops as skipped; a failed write ends it as failed instead.
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(writeFile(path, actual)) << "cannot write " << path.toStdString();
        GTEST_SKIP() << "reference written: " << path.toStdString();
    }
    const QByteArray expected = readFile(path);
    EXPECT_EQ(expected.toStdString(), actual.toStdString()) << "reference: " << path.toStdString();
}

} // namespace qel::test
