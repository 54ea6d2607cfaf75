#pragma once

#include "core/ProgramState.h"
#include "support/TempFolder.h"


// Points SystemDir and DataPath at one fresh folder for a test and puts them back afterwards.
class SettingsFolder {
public:
    SettingsFolder() : oldSystemDir_(qel::core::Program().SystemDir), oldDataPath_(qel::core::Program().DataPath)
    {
        qel::core::Program().SystemDir = folder_.path();
        qel::core::Program().DataPath = folder_.path() + QLatin1Char('/');
    }
    ~SettingsFolder()
    {
        qel::core::Program().SystemDir = oldSystemDir_;
        qel::core::Program().DataPath = oldDataPath_;
    }
    QString file(const QString& name) const { return folder_.file(name); }

private:
    qel::test::TempFolder folder_;
    QString oldSystemDir_;
    QString oldDataPath_;
};
