#pragma once

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "printing/names/PrintNamesModel.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// The print-names window's rules on the default preferences and print parameters, opened on a
// data and program folder of their own.
class PrintNamesModelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        qel::core::Program().DataPath = data.path() + QLatin1Char('/');
        qel::core::Program().SystemDir = data.path() + QLatin1Char('/');
        qel::core::Program().GlobalPreferences = qel::core::TPreferences();
        qel::core::Program().GlobalPreferences.SetDefaultPreferences(qel::core::Program().DataPath);
        qel::printing::Printing().PrintParms = qel::printing::tPrintParms();
        resetSettings();
        model.Open();
    }
    // Settings a test wants fresh before the window opens.
    virtual void resetSettings() {}

    qel::printing::FormState& f() { return model.form(); }
    bool checked(const char* name) { return f().checked(QString::fromLatin1(name)); }

    qel::test::TempFolder data;
    qel::test::ScriptedPrompts prompts;
    qel::printing::PrintNamesModel model;
};
