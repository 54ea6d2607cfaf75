/*
 * Names report windows and pairs each with a factory that builds it only when called, so a caller
 * can add these pairs to its own list and open, check and destroy the windows one at a time. The
 * name is the first element of each pair and serves only as a label in a caller's failure
 * messages. No window exists until its factory runs, so building this list costs nothing.
 */
#pragma once

// The report windows of the suite, as the checks of every window open them on a data set.

#include "attendance/forms/TAttendanceForms.h"
#include "contributions/accountcontrib/TAccountContribForm.h"
#include "contributions/multiyear/TMultiYearPledgesForm.h"
#include "contributions/statements/TStatementsForm.h"
#include "core/data/TDM.h"
#include "core/picklists/PickListStore.h"
#include "modules/clerk/TArchiveNamesForm.h"
#include "modules/clerk/TClerkPrintControl.h"
#include "modules/learning/TLearningForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "modules/places/TSchedulePlacesForm.h"
#include "modules/school/TSchoolInfoForm.h"
#include "modules/worship/TWorshipEventsForm.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using WindowOpener = std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>;

// Every lambda captures db, dm or pickLists by reference, so the openers must run while those
// arguments are still alive. The archive window reads dm.tbArchive when it is opened, not when
// this list is built.
inline std::vector<WindowOpener> ReportWindows(qel::db::Connection& db, qel::core::TDM& dm,
                                               qel::core::PickListStore& pickLists)
{
    // Returns eleven openers in this fixed order. Each call to an opener builds a fresh window
    // that the caller owns.
    return {
        {"statements", [&db] { return std::make_unique<qel::contributions::TStatementsForm>(db); }},
        {"account contributions", [&db] { return std::make_unique<qel::contributions::TAccountContribForm>(db); }},
        {"multi-year pledges", [&db] { return std::make_unique<qel::contributions::TMultiYearPledgesForm>(db); }},
        {"attendance forms", [&db] { return std::make_unique<qel::attendance::TAttendanceForms>(db); }},
        {"clerk", [&db, &pickLists] { return std::make_unique<qel::modules::TClerkPrintControl>(db, pickLists); }},
        {"archive", [&db, &dm] { return std::make_unique<qel::modules::TArchiveNamesForm>(*dm.tbArchive, db); }},
        {"offices", [&db] { return std::make_unique<qel::modules::TOfficesAndNomComForm>(db); }},
        {"learning", [&db] { return std::make_unique<qel::modules::TLearningForm>(db, 1); }},
        {"places", [&db] { return std::make_unique<qel::modules::TSchedulePlacesForm>(db); }},
        {"school", [&db] { return std::make_unique<qel::modules::TSchoolInfoForm>(db); }},
        {"worship", [&db] { return std::make_unique<qel::modules::TWorshipEventsForm>(db); }},
    };
}
