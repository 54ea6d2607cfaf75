#pragma once

#include "core/Core.h"
#include "support/TempFolder.h"

#include <QFile>

// Points SystemDir and DataPath at one fresh folder for a test and puts them back afterwards.
class SettingsFolder {
public:
    SettingsFolder() : oldSystemDir_(SystemDir), oldDataPath_(DataPath)
    {
        SystemDir = folder_.path();
        DataPath = folder_.path() + QLatin1Char('/');
    }
    ~SettingsFolder()
    {
        SystemDir = oldSystemDir_;
        DataPath = oldDataPath_;
    }
    QString file(const QString& name) const { return folder_.file(name); }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

private:
    qel::test::TempFolder folder_;
    QString oldSystemDir_;
    QString oldDataPath_;
};
