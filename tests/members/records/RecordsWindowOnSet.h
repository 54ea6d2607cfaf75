#pragma once

// The records window over a set, with the program's data module and record rules, opened as the
// main window opens it.

#include "members/householdpages/RecordsWindowLinks.h"
#include "members/records/TEnterModifyNamesForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"

#include "support/DataSetFixture.h"
#include "support/TempFolder.h"

#include <memory>

class RecordsWindowOnSet {
public:
    // The window on `set` as its rows stand, under the workstation's `preferences`.
    void open(qel::test::DataSetFixture& set, const qel::core::TPreferences& preferences = qel::core::TPreferences())
    {
        set.open(db);
        dm = std::make_unique<qel::core::TDM>(db);
        qel::core::InstallRecordRules(*dm);
        qel::core::Program().SystemDir = programFolder.path();
        qel::core::Program().UserGroup = QStringLiteral("Administrators");
        qel::core::Program().GlobalPreferences = preferences;
        qel::core::Program().ActiveModule = qel::core::amMainWindow;
        dm->tbFamilyInfo->open();
        dm->tbIndivInfo->open();
        form = std::make_unique<qel::members::TEnterModifyNamesForm>(nullptr, links);
        form->ActivateTables();
        form->FormActivate();
    }

    // The window closed as its user closes it, then opened again on the same data module, whose
    // tables stay open between the two.
    void reopen()
    {
        form->reject();
        form.reset();
        form = std::make_unique<qel::members::TEnterModifyNamesForm>(nullptr, links);
        form->ActivateTables();
        form->FormActivate();
    }

    void close()
    {
        form.reset();
        dm.reset();
        db.close();
    }

    qel::test::TempFolder programFolder;
    qel::db::Connection db;
    std::unique_ptr<qel::core::TDM> dm;
    qel::members::RecordsWindowLinks links;
    std::unique_ptr<qel::members::TEnterModifyNamesForm> form;
};
