#pragma once

// The 10,000-family sample set as attendance entry finds it: the data module open on it, its
// people and attendance tables open, and "Church" among the events.

#include "SampleSetFill.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "support/DataSetFixture.h"

#include <memory>

struct AttendanceSampleSet {
    static inline const int kFamilies = BenchSize(10000);

    qel::test::DataSetFixture set;
    qel::db::Connection connection;
    std::unique_ptr<qel::core::TDM> dm;
    int people = 0;

    AttendanceSampleSet()
    {
        people = FillSampleSet(set, kFamilies);
        connection.openSqlite(set.dictionaryPath());
        set.makeCurrent();
        dm = std::make_unique<qel::core::TDM>(connection);
        qel::core::InstallRecordRules(*dm);
        qel::core::Program().UserGroup = QStringLiteral("Administrative");
        dm->tbIndivInfo->open();
        dm->tbAttendance->open();
        qel::core::Program().AttendanceEventsPickList = {QStringLiteral("Church")};
    }
};
