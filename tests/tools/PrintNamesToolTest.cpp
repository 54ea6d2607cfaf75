// The print-names tool as the README runs it: from build/devtools, with or without a display.

#include "../members/MembersSet.h"

#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString err;
};

// Runs the tool beside the test programs' folder without a display; it must end on its own.
ToolRun runPrintNames(const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    tool.setProcessEnvironment(env);
    tool.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../devtools/printnames")), arguments);
    ToolRun run;
    if (!tool.waitForStarted())
        return run;
    run.finished = tool.waitForFinished(60000);
    if (!run.finished)
        tool.kill();
    run.exitCode = tool.exitCode();
    run.err = QString::fromLocal8Bit(tool.readAllStandardError());
    return run;
}

class PrintNamesToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.set.isValid()) << data.set.error().toStdString();
        for (int i = 0; i < 3; ++i) {
            const qint32 family = data.addFamily(QStringLiteral("Post%1").arg(i),
                                                 {{"resAddress1", QStringLiteral("%1 Main St").arg(i + 1)},
                                                  {"resCity", "Fairview"}, {"resState", "OH"}, {"resZip", "44101"}});
            data.addPerson(family, 1, QStringLiteral("Post%1").arg(i), QStringLiteral("Pat"), QStringLiteral("Pat"));
        }
    }

    MembersSet data;
    qel::test::TempFolder out;
};

} // namespace

TEST_F(PrintNamesToolTest, BulkLabelsFindTheShippedTableAndSayItIsPartial)
{
    const QString dump = out.file(QStringLiteral("bulk.txt"));
    const ToolRun run = runPrintNames({data.set.dataPath(), QStringLiteral("--form"), QStringLiteral("0"),
                                       QStringLiteral("--bulk"), QStringLiteral("--dump"), dump});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("partial one shipped with the program"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("could not be read"))) << run.err.toStdString();
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Pat Post1"));
}

TEST_F(PrintNamesToolTest, AMessageGoesToStandardErrorAndTheToolFails)
{
    // An ASCII export of no field is refused with a warning: no box waits for it.
    const ToolRun run = runPrintNames({data.set.dataPath(), QStringLiteral("--form"), QStringLiteral("18"),
                                       QStringLiteral("--dump"), out.file(QStringLiteral("ascii.txt"))});
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Warning: You must select the fields you wish to export")))
        << run.err.toStdString();
}
