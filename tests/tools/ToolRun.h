#pragma once

// A tool of build/devtools run as the README runs it, without a display.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qel::test {

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool `name` with `arguments`, started in `workingFolder` when one is given; it must end
// on its own within a minute.
inline ToolRun runTool(const QString& name, const QStringList& arguments, const QString& workingFolder = {})
{
    QProcess tool;
    if (!workingFolder.isEmpty())
        tool.setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(variable));
    tool.setProcessEnvironment(env);
    tool.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../devtools/") + name), arguments);
    ToolRun run;
    if (!tool.waitForStarted())
        return run;
    run.finished = tool.waitForFinished(60000);
    if (!run.finished)
        tool.kill();
    run.exitCode = tool.exitCode();
    run.out = QString::fromLocal8Bit(tool.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(tool.readAllStandardError());
    return run;
}

} // namespace qel::test
