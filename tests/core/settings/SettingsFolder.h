#pragma once

#include "core/Core.h"
#include "support/TempFolder.h"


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

private:
    qel::test::TempFolder folder_;
    QString oldSystemDir_;
    QString oldDataPath_;
};
