#pragma once

// The contribution statement run (types 0 to 4): the givers of the run's dates in name order, a
// page (or, in the all-donations list, a block) per giver with its head and figures, progress
// every 20 givers, and an end after the current statement when the run is told to stop.

#include "contributions/statements/StatementRunFrame.h"

namespace qel::contributions {

// Any statement type; types 5 to 9 through the pledge run.
StatementRunResult PrintStatements(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                                   const StatementRunChoices& choices, const StatementRunHooks& hooks);

// A whole contribution run through the report system to `report`'s destination.
struct StatementRunDelivery {
    StatementRunResult run;
    qel::report::RunResult report;
};
StatementRunDelivery RunContributionStatements(qel::db::Connection& connection, const StatementRunChoices& choices,
                                               qel::report::ReportRun& report, const StatementRunHooks& hooks);

} // namespace qel::contributions
