// The sample-data tool as the README runs it: a new local set in an empty folder, never a second set
// in a folder that holds one of either kind.

#include "ToolRun.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using qel::test::runTool;
using qel::test::ToolRun;

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The ASSERT returns only from this helper; the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE so a failed write stops the test.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SampleDataToolTest, AFolderHoldingASetOfEitherKindIsRefusedAndLeftAsItWas)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"a server set's folder", "QEL Server.txt"},
        {"a local set's folder", "QEL2009.ADD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qel::test::TempFolder folder;
        const QByteArray held = "host=church-server\nport=5432\ndatabase=qel_church\nuser=secretary\n";
        // One marker file per case. The tool must exit with 1 and leave exactly that file, with
        // its bytes unchanged.
        ASSERT_NO_FATAL_FAILURE(writeFile(folder.file(QString::fromLatin1(c.file)), held));

        const ToolRun run = runTool(QStringLiteral("sampledata"), {folder.path(), QStringLiteral("--families"), QStringLiteral("2")});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("There is a data-file set in"))) << qPrintable(run.err);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(c.file)});
        QFile kept(folder.file(QString::fromLatin1(c.file)));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), held);
    }

    qel::test::TempFolder empty;
    // The same arguments on an empty folder succeed and create QEL2009.ADD, so the refusals above
    // come from the planted file alone.
    const ToolRun made = runTool(QStringLiteral("sampledata"), {empty.path(), QStringLiteral("--families"), QStringLiteral("2")});
    ASSERT_TRUE(made.finished);
    EXPECT_EQ(made.exitCode, 0) << qPrintable(made.err);
    EXPECT_TRUE(QFile::exists(empty.file(QStringLiteral("QEL2009.ADD"))));
}

} // namespace
