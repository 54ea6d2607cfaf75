#pragma once

#include "core/settings/tDymoInfo.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"

#include "members/MembersDataModule.h"
#include "support/SetUpBase.h"

// The small congregation on each engine, with the print parameters and the label-printer
// settings as a fresh program has them.
class PrintNamesSetTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        qel::printing::Printing().PrintParms = qel::printing::tPrintParms();
        qel::core::Program().GlobalDymoInfo = qel::core::tDymoInfo();
    }
};
